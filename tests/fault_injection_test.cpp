// Every write the commands make fails in turn, at each of its steps, through the file
// layer's fault hook. After each fault the command reports failure with a message
// naming the file, every file is its old version or a complete new one (for the sheet
// and the pictures: its old version), and no scratch file is left.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "device/simulated_flash.h"
#include "fontdata/font_header.h"
#include "fontdata/nibble_rle.h"
#include "pipeline/cut_command.h"
#include "pipeline/cut_state.h"
#include "pipeline/decompress_command.h"
#include "pipeline/download_command.h"
#include "pipeline/inspect_command.h"
#include "pipeline/render_command.h"
#ifdef CUTIMAGE_WITH_FONTS
#include "pipeline/sheet_command.h"
#endif
#include "platform/controls.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "tests/support/fake_window.h"
#include "tests/support/font_bytes.h"
#include "tests/support/font_file_check.h"
#include "tests/support/system_fonts.h"
#include "tests/support/test_files.h"

namespace cutimage {
namespace {

using testing::FakeWindow;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
using testing::WriteText;

using Snapshot = std::map<std::string, std::vector<uint8_t>>;  // file name -> bytes

Snapshot TakeSnapshot(const std::string& folder) {
  Snapshot files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files[entry.path().filename().string()] = ReadBytes(entry.path().string());
  }
  return files;
}

struct WriteEvent {
  FileStep step;
  std::string path;
};

// --- the commands, each in a folder of its own ---------------------------------------

std::vector<uint8_t> RandomSheet() {
  std::mt19937 random(11);
  std::vector<uint8_t> pixels(102 * 75);
  for (uint8_t& pixel : pixels) pixel = static_cast<uint8_t>(random() % 4 == 0 ? random() % 16 : 0);
  return testing::MakeBmp16(102, 75, [&](int x, int y) { return pixels[static_cast<size_t>(y) * 102 + x]; });
}

// 20 x 15 glyphs of 5 x 5: a series of two files.
bool Cut(const std::string& folder, FakeWindow& window, int bits, bool compress) {
  CutState state;
  ResetCutState(state, window);
  state.StartDir = folder;
  state.ConfiguredPalette = LoadPaletteConfig(folder);
  if (!AcceptSourceImage(state, JoinPath(folder, "font.bmp"))) return false;
  const std::pair<int, const char*> boxes[] = {{control::kFontWidthBox, "5"}, {control::kFontHeightBox, "5"},
                                               {control::kColNumBox, "20"},   {control::kRowNumBox, "15"},
                                               {control::kOffsetXBox, "2"},   {control::kOffsetYBox, "0"}};
  for (const auto& [id, text] : boxes) window.SetText(id, text);
  window.SetChecked(control::k4BitsRadio, bits == 4);
  window.SetChecked(control::k2BitsRadio, bits == 2);
  window.SetChecked(control::k1BitRadio, bits == 1);
  window.SetChecked(control::kCompressCheck, compress);
  window.answers.push_back(MessageAnswer::Yes);
  bool ok = RunCutImage(state);
  EXPECT_EQ(ok, window.status == "Cut ok");
  return ok;
}

std::vector<uint8_t> CompressedFont() {
  std::vector<uint8_t> plain;
  AppendFontHeader(MakePlainHeader(40, 6, 7, 4), plain);
  std::mt19937 random(5);
  for (int i = 0; i < 40 * 7 * 3; ++i) plain.push_back(static_cast<uint8_t>(random() % 3 == 0 ? random() : 0));
  return CompressFontBytes(plain);
}

// The commands that answer with a value: their refusal goes to the window's messages.
bool Reported(const std::optional<std::string>& problem, FakeWindow& window) {
  if (problem) window.messages.push_back(*problem);
  return !problem;
}

#ifdef CUTIMAGE_WITH_FONTS
SheetOptions SheetOf(const std::string& folder, const std::string& text) {
  SheetOptions options;
  options.fonts = {testing::kDejaVuSans};
  options.size = 14;
  options.text = text;
  options.bits = 2;
  options.configDir = folder;
  options.output = JoinPath(folder, "menu.bmp");
  return options;
}

bool Sheet(const std::string& folder, const std::string& text, FakeWindow& window) {
  const SheetOutcome outcome = MakeSheet(SheetOf(folder, text));
  return Reported(outcome.problem ? std::optional(outcome.problem->text) : std::nullopt, window);
}
#endif

// Two glyphs of 2 x 2 pixels at 4 bits, A and B, and their map.
void WriteSmallFont(const std::string& folder) {
  WriteBytes(JoinPath(folder, "font000.bin"), testing::FontFileBytes(2, 2, 2, 4, false, {0x12, 0x30, 0x45, 0x06}));
  WriteText(JoinPath(folder, "font.txt"), "0 U+0041\n1 U+0042\n");
}

bool Render(const std::string& folder, const std::string& text, FakeWindow& window) {
  RenderOptions options;
  options.map = JoinPath(folder, "font.txt");
  options.text = text;
  options.configDir = folder;
  options.image = JoinPath(folder, "line.png");
  return Reported(RenderText(options).problem, window);
}

bool InspectPng(const std::string& folder, int scale, FakeWindow& window) {
  InspectOptions options;
  options.files = {JoinPath(folder, "font000.bin")};
  options.picture = JoinPath(folder, "glyphs.png");
  options.scale = scale;
  options.configDir = folder;
  const InspectOutcome outcome = InspectFontFiles(options);
  return Reported(outcome.picture ? outcome.picture->problem : "no picture", window);
}

// What a fault may leave of the files the command was to replace.
enum class Leaves {
  OldOrNew,                 // each file its old version or its complete new one
  OldOrNewFontFilesMayGo,   // the same, but the cut deletes its old font data files first
  Old,                      // every file its old version: nothing is renamed into place before all
                            // is written and closed
};

struct Scenario {
  const char* name;
  std::function<void(const std::string& folder)> setUp;       // the files before the command
  std::function<bool(const std::string& folder, FakeWindow& window)> run;
  Leaves leaves;
};

const Scenario kScenarios[] = {
    {"cut over an earlier cut",
     [](const std::string& folder) {
       WriteBytes(JoinPath(folder, "font.bmp"), RandomSheet());
       WriteText(JoinPath(folder, "CutImage.ini"), "[PALETTE]\nFlag=1\nCOLOR01=255\n");
       FakeWindow window;
       ASSERT_TRUE(Cut(folder, window, 4, false));  // the outputs the next cut replaces
     },
     [](const std::string& folder, FakeWindow& window) { return Cut(folder, window, 2, true); },
     Leaves::OldOrNewFontFilesMayGo},
    {"decompress",
     [](const std::string& folder) {
       WriteBytes(JoinPath(folder, "font000.bin"), CompressedFont());
       WriteText(JoinPath(folder, "font000.c"), "old");
     },
     [](const std::string& folder, FakeWindow& window) {
       window.chosenFiles.push_back(JoinPath(folder, "font000.bin"));
       return RunDecompress(window);
     },
     Leaves::OldOrNew},
    {"download into the simulated flash",
     [](const std::string& folder) {
       WriteText(JoinPath(folder, "usb_cam770.ini"), "[Flash]\nImage=flash.img\nSize=0x4000\n");
       WriteBytes(JoinPath(folder, "data.bin"), std::vector<uint8_t>(700, 0x5A));
       SimulatedFlash device;  // makes the erased image
       ASSERT_EQ(device.Load_IniFile(JoinPath(folder, "usb_cam770.ini")), kDeviceOk);
     },
     [](const std::string& folder, FakeWindow& window) {
       SimulatedFlash device;
       if (device.Load_IniFile(JoinPath(folder, "usb_cam770.ini")) != kDeviceOk) return false;
       window.SetText(control::kDownloadFileNameBox, JoinPath(folder, "data.bin"));
       window.SetText(control::kSectorBox, "3");
       return RunDownloadToFlash(window, folder, device);
     },
     Leaves::OldOrNew},
#ifdef CUTIMAGE_WITH_FONTS
    {"sheet over an earlier sheet",
     [](const std::string& folder) {
       FakeWindow window;
       ASSERT_TRUE(Sheet(folder, "Menu", window)) << ::testing::PrintToString(window.messages);
     },
     [](const std::string& folder, FakeWindow& window) { return Sheet(folder, "Café crème", window); },
     Leaves::Old},
#endif
#ifdef CUTIMAGE_WITH_PNG
    {"render over an earlier picture",
     [](const std::string& folder) {
       WriteSmallFont(folder);
       FakeWindow window;
       ASSERT_TRUE(Render(folder, "AB", window)) << ::testing::PrintToString(window.messages);
     },
     [](const std::string& folder, FakeWindow& window) { return Render(folder, "BAAB", window); },
     Leaves::Old},
    {"inspect's picture over an earlier one",
     [](const std::string& folder) {
       WriteSmallFont(folder);
       FakeWindow window;
       ASSERT_TRUE(InspectPng(folder, 1, window)) << ::testing::PrintToString(window.messages);
     },
     [](const std::string& folder, FakeWindow& window) { return InspectPng(folder, 3, window); },
     Leaves::Old},
#endif
};

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

// --- the faults ----------------------------------------------------------------------

struct Fault {
  size_t eventIndex;
  FaultAction action;
};

// Every create, close and rename; of each file's run of writes the first, the middle
// and the last, each as a failure, a short write and a full disk.
std::vector<Fault> FaultsFor(const std::vector<WriteEvent>& events) {
  std::vector<Fault> faults;
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i].step != FileStep::Write) {
      faults.push_back({i, FaultAction::Fail});
      continue;
    }
    size_t end = i;
    while (end + 1 < events.size() && events[end + 1].step == FileStep::Write && events[end + 1].path == events[i].path) {
      ++end;
    }
    for (size_t chosen : std::set<size_t>{i, (i + end) / 2, end}) {
      for (FaultAction action : {FaultAction::Fail, FaultAction::ShortWrite, FaultAction::NoSpace}) {
        faults.push_back({chosen, action});
      }
    }
    i = end;
  }
  return faults;
}

const char* StepName(FileStep step) {
  switch (step) {
    case FileStep::Create: return "create";
    case FileStep::Write: return "write";
    case FileStep::Close: return "close";
    case FileStep::Rename: return "rename";
  }
  return "?";
}

class FaultInjection : public ::testing::TestWithParam<Scenario> {
 protected:
  void TearDown() override { SetFileFaultHook(nullptr); }
};

TEST_P(FaultInjection, EveryStepOfEveryWriteFailsCleanly) {
  const Scenario& scenario = GetParam();

  // A run without faults: what the command writes, and the files it ends with.
  TempDir clean;
  scenario.setUp(clean.path());
  std::vector<WriteEvent> events;
  SetFileFaultHook([&](FileStep step, const std::string& path) {
    events.push_back({step, path});
    return FaultAction::None;
  });
  FakeWindow cleanWindow;
  ASSERT_TRUE(scenario.run(clean.path(), cleanWindow));
  SetFileFaultHook(nullptr);
  const Snapshot after = TakeSnapshot(clean.path());
  ASSERT_FALSE(events.empty());

  for (const Fault& fault : FaultsFor(events)) {
    const WriteEvent& target = events[fault.eventIndex];
    const std::string fileName = FileNamePart(target.path);
    SCOPED_TRACE(std::string(StepName(target.step)) + " #" + std::to_string(fault.eventIndex) + " of " + fileName +
                 " action " + std::to_string(static_cast<int>(fault.action)));
    TempDir folder;
    scenario.setUp(folder.path());
    const Snapshot before = TakeSnapshot(folder.path());

    size_t seen = 0;
    SetFileFaultHook([&](FileStep, const std::string&) {
      return seen++ == fault.eventIndex ? fault.action : FaultAction::None;
    });
    FakeWindow window;
    const bool ok = scenario.run(folder.path(), window);
    SetFileFaultHook(nullptr);

    EXPECT_FALSE(ok);
    EXPECT_NE(window.status, "Cut ok");
    bool named = false;
    for (const std::string& message : window.messages) named = named || message.find(fileName) != std::string::npos;
    EXPECT_TRUE(named) << "no message names " << fileName << ": " << ::testing::PrintToString(window.messages);
    EXPECT_EQ(testing::ScratchFilesIn(folder.path()), std::vector<std::string>{});

    // A failed rename cannot put back the files renamed before it: those are new, and whole.
    if (scenario.leaves == Leaves::Old && target.step != FileStep::Rename) {
      const Snapshot now = TakeSnapshot(folder.path());
      for (const auto& [name, bytes] : before) {
        EXPECT_TRUE(now.contains(name) && now.at(name) == bytes) << name << " is no longer its old version";
      }
      for (const auto& [name, bytes] : now) EXPECT_TRUE(before.contains(name)) << name << " was written";
      continue;
    }
    // Each file is written once, straight from memory: there is no third version.
    for (const auto& [name, bytes] : TakeSnapshot(folder.path())) {
      auto old = before.find(name);
      auto fresh = after.find(name);
      const bool isOld = old != before.end() && old->second == bytes;
      const bool isNew = fresh != after.end() && fresh->second == bytes;
      EXPECT_TRUE(isOld || isNew) << name << " is neither its old nor its new version";
    }
    // Only the cut deletes, and only its own old font data files.
    for (const auto& [name, bytes] : before) {
      if (!name.ends_with(".bin") || scenario.leaves != Leaves::OldOrNewFontFilesMayGo) {
        EXPECT_TRUE(FileExists(folder / name)) << name << " was lost";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, FaultInjection, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace cutimage
