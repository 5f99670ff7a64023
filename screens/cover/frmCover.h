#pragma once

#include "app/Form.h"

// The cover: the program's picture and the three ways on: "Start", "Base Register", "End".
class frmCover : public Form {
    Q_OBJECT
  public:
    frmCover();

    void cmdStart_Click();
    void cmdToroku_Click();
    void cmdExit_Click();

  protected:
    void frameClosed() override;
};
