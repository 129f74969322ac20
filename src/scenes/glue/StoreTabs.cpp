/*
 * Switches every tab and mark by comparing its place with the index asked for. An index out of
 * range is logged and leaves the open tab as it was.
 */
#include "scenes/glue/StoreTabs.h"

#include <string>

#include "platform/core/Log.h"

namespace flume {

void StoreTabs::ShowTab(int index) {
    if (index < 0 || index >= static_cast<int>(tabs.size())) {
        Log::error("StoreTabs: no tab " + std::to_string(index));
        return;
    }
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i]) tabs[i]->setActive(static_cast<int>(i) == index);
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i]) marks[i]->setActive(static_cast<int>(i) == index);
}

}  // namespace flume
