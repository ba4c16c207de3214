// SPDX-License-Identifier: GPL-3.0-or-later
// One record of the file "CmdConfig" as it may be found on disk: its bytes
// become list 1, and every field of the list is read and emptied again. An
// input shorter than a record is the record's leading bytes, the rest zero.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz_check.h"
#include "store/macro_store.h"
#include "store/record_bytes.h"

using store::GetInt32Le;
using store::MacroStore;
using store::TListCmd;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Ten megabytes are reserved once; every input overwrites all of list 1.
  static MacroStore store;
  std::vector<std::uint8_t> record(TListCmd::kSize, 0);
  std::copy_n(data, std::min(size, TListCmd::kSize), record.begin());

  // A file of one record is short of the hundred lists: a fault, but the
  // record is read in.
  FUZZ_CHECK(!store.Load(record));
  const auto list = store.Bytes().first(TListCmd::kSize);
  FUZZ_CHECK(std::equal(list.begin(), list.end(), record.begin()));
  FUZZ_CHECK(store.Check(1) == GetInt32Le(record, TListCmd::kCheckOffset));

  FUZZ_CHECK(store.Name(1).size() <= TListCmd::kNameCapacity);
  for (int slot = 0; slot <= TListCmd::kSlots + 1; ++slot) {
    FUZZ_CHECK(store.Cmd(1, slot).size() <= TListCmd::kCmdCapacity);
    FUZZ_CHECK(store.CmdName(1, slot).size() <= TListCmd::kCmdNameCapacity);
    for (int line = 0; line <= TListCmd::kHelpLines + 1; ++line) {
      FUZZ_CHECK(store.Help(1, slot, line).size() <= TListCmd::kHelpCapacity);
    }
  }

  // Writing a field back as it reads keeps its text.
  store.SetCmd(1, 1, store.Cmd(1, TListCmd::kSlots));
  FUZZ_CHECK(store.Cmd(1, 1) == store.Cmd(1, TListCmd::kSlots));

  store.ClearList(1);
  FUZZ_CHECK(store.Name(1).empty() && store.Cmd(1, 1).empty() &&
             store.Help(1, TListCmd::kSlots, TListCmd::kHelpLines).empty());
  FUZZ_CHECK(store.Check(1) == GetInt32Le(record, TListCmd::kCheckOffset));
  return 0;
}
