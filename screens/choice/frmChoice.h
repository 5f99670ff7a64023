#pragma once

#include "Form.h"

#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

// The picking screen: the base list, the six blend slots, the colour mosaic and
// the saved-sample list.
class frmChoice : public Form {
    Q_OBJECT
public:
    frmChoice();

    void Form_Load() override;

    // Empties the blend; the cover's "Start" calls it before showing the screen.
    void CmdClear_Click();

    void cmdtoRecepi_Click();
    void cmdtoBaseAdd_Click();
    void cmdModori_Click();
    void cmdEnd_Click();

    int BaseCount = 0;
    bool SampleDeleteMode = false;

protected:
    void frameClosed() override;

private:
    QListWidget* lstIchilan;
    QListWidget* SampleList;
    QPushButton* CmdClear;
    QPushButton* cmdtoRecepi;
    QPushButton* cmdtoBaseAdd;
    QPushButton* cmdModori;
    QPushButton* cmdEnd;
};
