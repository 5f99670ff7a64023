/*
 * Shows a failed write's own message as critical; success and a declined write stay silent.
 */
#include "screens/Unwritten.h"

#include "app/Form.h"

void tellUnwritten(Form& screen, const Module1::WriteResult& result) {
    if (result.status != Module1::WriteStatus::Declined && !result.written()) {
        screen.box(result.message, {.icon = Desktop::Icon::Critical});
    }
}
