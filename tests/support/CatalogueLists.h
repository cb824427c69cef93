#pragma once
// A loaded catalogue's rows and list texts as plain lists, for comparing with expected lists.

#include "Katalog.h"

#include <string>
#include <vector>

namespace quorvex::testing {

struct CatalogueLists {
    std::vector<std::string> rows;
    std::vector<std::string> items;
};

inline CatalogueLists ListsOf(const TKatalog& katalog) {
    CatalogueLists lists;
    for (std::size_t i = 0; i < katalog.RowCount(); ++i)
        lists.rows.emplace_back(katalog.Row(i));
    for (std::size_t i = 0; i < katalog.ItemCount(); ++i)
        lists.items.push_back(katalog.Item(i));
    return lists;
}

} // namespace quorvex::testing
