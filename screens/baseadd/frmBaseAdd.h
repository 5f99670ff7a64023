#pragma once

#include "Form.h"

class QPushButton;

// The register screen: the base catalogue one record at a time, entered, changed and saved.
class frmBaseAdd : public Form {
    Q_OBJECT
public:
    frmBaseAdd();

    void Form_Load() override;

    void cmdExit_Click();
    void cmdModori_Click();

    int RecNo = 1;
    int RecCount = 0;

protected:
    void frameClosed() override;

private:
    QPushButton* cmdModori;
    QPushButton* cmdExit;
};
