#include "screens/Unwritten.h"

#include "data/Host.h"

void tellUnwritten(const Module1::WriteResult& result) {
    if (result.status != Module1::WriteStatus::Declined && !result.written()) {
        Host::messageBox(result.message, {.icon = Host::Icon::Critical});
    }
}
