#pragma once

#include "Form.h"

class QPushButton;

// The recipe screen: the blend as a grid, saving it as a sample, and printing it.
class frmRecipe : public Form {
    Q_OBJECT
public:
    frmRecipe();

    void Form_Load() override;

    void cmdtoChoice_Click();
    void cmdEnd_Click();

protected:
    void frameClosed() override;

private:
    QPushButton* cmdtoChoice;
    QPushButton* cmdEnd;
};
