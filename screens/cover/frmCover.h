#pragma once

#include "app/Form.h"

class QLabel;
class QPushButton;

// The cover: the program's picture and the three ways on, "Start", "Base Register"
// and "End", each told as a signal to whoever made the screen.
class frmCover : public Form {
    Q_OBJECT
  public:
    explicit frmCover(Shell& shell);

    void cmdStart_Click();
    void cmdToroku_Click();
    void cmdExit_Click();

  signals:
    void startRequested();
    void registerRequested();
    void endRequested();

  protected:
    void frameClosed() override;

  private:
    Layout layout();

    QLabel* Image1 = nullptr;
    QPushButton* cmdToroku = nullptr;
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdExit = nullptr;
};
