#pragma once

#include <utility>

// The one process-wide table of call-outs of type Table that the layers above install into a lower
// one. Installers set the members they provide through Members(), so a later installer never drops
// an earlier one's; Set replaces the whole table (tests, which start from a known table).
template <class Table>
class ServiceSlot {
  public:
    static const Table& Get() { return Stored(); }
    static Table& Members() { return Stored(); }
    static void Set(Table table) { Stored() = std::move(table); }

  private:
    static Table& Stored() {
        static Table table;
        return table;
    }
};
