#pragma once

#include "app/Form.h"

class Screens;

// The cover: the program's picture and the three ways on: "Start", "Base Register", "End".
class frmCover : public Form {
    Q_OBJECT
  public:
    explicit frmCover(Screens& screens);

    void cmdStart_Click();
    void cmdToroku_Click();
    void cmdExit_Click();

  protected:
    void frameClosed() override;

  private:
    Screens& screens_;
};
