/*
 * Shows the message of a failed save or delete; written and declined results stay silent.
 */
#include "screens/Unwritten.h"

#include "app/desktop/MessageBox.h"

void tellUnwritten(const Module1::WriteResult& result) {
    if (result.status != Module1::WriteStatus::Declined && !result.written()) {
        Desktop::messageBox(result.message, {.icon = Desktop::Icon::Critical});
    }
}
