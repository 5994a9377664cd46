/*
 * Binds the page's pixel editor to a SheetEditSession, turning page values (box texts, tool and
 * command names, display-pixel positions) into the session's types and its outcomes into plain
 * objects for the script. Box texts pass through a RecordingWindow, so ReadCutRequest and
 * WriteCutRequest handle them as they handle the desktop window's controls. Every WebEditor member
 * here except Open dereferences session_ without a check, so Open must have succeeded first. Open
 * also fixes the zoom that every later pointer position and redraw rectangle is converted with.
 * Draw reuses numbers_ and rgba_, so the pixels it hands out last only until the next Draw.
 */
#include "web/web_editor.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <emscripten/bind.h>

#include "image/palette.h"
#include "pipeline/preview/preview_controller.h"
#include "pipeline/sheet_editor.h"
#include "pipeline/validate.h"
#include "platform/controls.h"
#include "web/recording_window.h"

namespace cutimage {
namespace {

// kBoxes and kBoxNames are parallel: entry i of each names the same box, so reordering one without
// the other mixes the boxes up.
constexpr int kBoxes[] = {control::kFontWidthBox, control::kFontHeightBox, control::kColNumBox,
                          control::kRowNumBox,    control::kOffsetXBox,    control::kOffsetYBox};
constexpr const char* kBoxNames[] = {"width", "height", "cols", "rows", "offsetX", "offsetY"};
// A bits value the page sends that is not in this table leaves all three radio buttons unchecked.
constexpr std::pair<int, int> kBitButtons[] = {{4, control::k4BitsRadio}, {2, control::k2BitsRadio},
                                               {1, control::k1BitRadio}};

// The boxes as the page holds them, read as the window reads its own.
CutRequest RequestOfBoxes(const emscripten::val& boxes) {
  // The texts are set on a RecordingWindow so that ReadCutRequest parses them by the same rules as
  // the desktop window's boxes.
  RecordingWindow window;
  // Each box is read with as<std::string>, so the page sends all six as texts, not numbers.
  for (size_t i = 0; i < std::size(kBoxes); ++i) window.SetText(kBoxes[i], boxes[kBoxNames[i]].as<std::string>());
  // A missing bits picks 4: {width: "8", height: "8", ...} with no bits checks the 4-bit radio
  // button.
  const int bits = boxes["bits"].isUndefined() ? 4 : boxes["bits"].as<int>();
  for (const auto& [depth, button] : kBitButtons) window.SetChecked(button, depth == bits);
  return ReadCutRequest(window);
}

// A request as the page's boxes take it.
emscripten::val BoxesOfRequest(const CutRequest& request) {
  RecordingWindow window;
  // The request is written into a window and read back, so the page gets the same texts the
  // desktop boxes would show.
  WriteCutRequest(window, request);
  emscripten::val boxes = emscripten::val::object();
  for (size_t i = 0; i < std::size(kBoxes); ++i) boxes.set(kBoxNames[i], window.GetText(kBoxes[i]));
  for (const auto& [depth, button] : kBitButtons) {
    // If WriteCutRequest checked no radio button, the object has no bits at all.
    if (window.IsChecked(button)) boxes.set("bits", depth);
  }
  return boxes;
}

// The names the page gives the tools and commands.
constexpr std::pair<const char*, EditTool> kTools[] = {
    {"pencil", EditTool::Pencil}, {"line", EditTool::Line}, {"rectangle", EditTool::Rectangle},
    {"filled-rectangle", EditTool::FilledRectangle}, {"fill", EditTool::Fill}, {"select", EditTool::Select}};
// The page's command names; EditKeys maps back through the same table, so a command missing here
// reaches the page as "".
constexpr std::pair<const char*, EditCommand> kCommands[] = {
    {"undo", EditCommand::Undo},
    {"redo", EditCommand::Redo},
    {"copy", EditCommand::Copy},
    {"cut", EditCommand::Cut},
    {"flip-horizontal", EditCommand::FlipHorizontal},
    {"flip-vertical", EditCommand::FlipVertical},
    {"rotate-180", EditCommand::Rotate180},
    {"rotate-90", EditCommand::Rotate90},
    {"shift-left", EditCommand::ShiftLeft},
    {"shift-right", EditCommand::ShiftRight},
    {"shift-up", EditCommand::ShiftUp},
    {"shift-down", EditCommand::ShiftDown},
    {"invert", EditCommand::Invert},
    {"clear", EditCommand::Clear},
    {"add-row", EditCommand::AddRow},
};

// A linear scan with an exact, case-sensitive match; an unknown name gives nullopt, which SetTool
// ignores and Run reports.
template <typename Value, size_t N>
std::optional<Value> ByName(const std::pair<const char*, Value> (&table)[N], const std::string& name) {
  for (const auto& [each, value] : table) {
    if (name == each) return value;
  }
  return std::nullopt;
}

// The reverse lookup: a value absent from the table gives "", not null.
template <typename Value, size_t N>
const char* NameOf(const std::pair<const char*, Value> (&table)[N], Value value) {
  for (const auto& [name, each] : table) {
    if (value == each) return name;
  }
  return "";
}

emscripten::val Lines(const std::vector<std::string>& lines) {
  emscripten::val array = emscripten::val::array();
  for (const std::string& line : lines) array.call<void>("push", line);
  return array;
}

}  // namespace

emscripten::val WebEditor::Open(const std::string& path, const emscripten::val& boxes, int viewWidth,
                                int viewHeight) {
  // The old session is dropped before the new one is tried, so a failed open leaves the editor
  // closed (IsOpen false), not on the previous sheet.
  session_.reset();
  emscripten::val opened = emscripten::val::object();
  Result<SheetEditSession> session = SheetEditSession::Open(path, RequestOfBoxes(boxes));
  // On failure the object carries only problem: no warnings, request, recoveryQuestion or zoom.
  if (!session) {
    opened.set("problem", session.error());
    return opened;
  }
  session_.emplace(std::move(*session));
  // Clamped to at least 1, so a hidden canvas of width 0 still gives FitZoom and the canvas sizes
  // a one-pixel view.
  viewWidth_ = std::max(viewWidth, 1);
  viewHeight_ = std::max(viewHeight, 1);
  const SheetEditor& editor = session_->Editor();
  // This zoom stays until the next Open; SetBoxes and the other calls do not fit it again.
  zoom_ = PreviewController::FitZoom(PreviewTab::Source, session_->View(), viewWidth_, viewHeight_);
  opened.set("problem", emscripten::val::null());
  opened.set("warnings", Lines(editor.Warnings()));
  // Non-null only when the character map gave the grid, so the page overwrites its boxes only in
  // that case.
  opened.set("request", editor.GridFromMap() ? BoxesOfRequest(editor.Request()) : emscripten::val::null());
  opened.set("recoveryQuestion",
             editor.Recovery() ? emscripten::val(editor.RecoveryQuestion()) : emscripten::val::null());
  opened.set("zoom", ZoomPercentText(zoom_));
  return opened;
}

void WebEditor::SetBoxes(const emscripten::val& boxes) { session_->SetGrid(RequestOfBoxes(boxes)); }

emscripten::val EditKeys() {
  emscripten::val keys = emscripten::val::array();
  for (const EditShortcut& shortcut : EditShortcuts()) {
    emscripten::val key = emscripten::val::object();
    key.set("keys", std::string(shortcut.keys));
    key.set("tool", shortcut.tool ? emscripten::val(NameOf(kTools, *shortcut.tool)) : emscripten::val::null());
    key.set("command",
            shortcut.command ? emscripten::val(NameOf(kCommands, *shortcut.command)) : emscripten::val::null());
    keys.call<void>("push", key);
  }
  return keys;
}

void WebEditor::SetTool(const std::string& tool) {
  if (std::optional<EditTool> chosen = ByName(kTools, tool)) session_->SetTool(*chosen);
}

// Clamped before narrowing to uint8_t, so -3 becomes 0 and 999 becomes kHighestIndex instead of
// wrapping.
void WebEditor::SetIndex(int index) { session_->SetIndex(uint8_t(std::clamp(index, 0, int{kHighestIndex}))); }

void WebEditor::ShowDevicePixels(bool on, const std::string& configDir) {
  session_->ShowDevicePixels(on, configDir);
}

emscripten::val WebEditor::Palette() const {
  emscripten::val colours = emscripten::val::array();
  const Palette16& palette = session_->Editor().Edit().Palette();
  // Each entry becomes lower-case hex, e.g. red 255, green 128, blue 0 gives "#ff8000"; the 8-byte
  // buffer holds the '#', six digits and the terminator.
  for (int entry = 0; entry < kPaletteEntries; ++entry) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", palette.Red(entry), palette.Green(entry), palette.Blue(entry));
    colours.call<void>("push", std::string(text));
  }
  return colours;
}

emscripten::val WebEditor::PointerDown(int x, int y, bool right) {
  // Display pixels become picture pixels through PicturePixel at the zoom fixed by Open, as in
  // PointerMove, PointerUp, ImportPicture and PointerText.
  const PixelPoint point{int32_t(PicturePixel(x, zoom_)), int32_t(PicturePixel(y, zoom_))};
  return Outcome(session_->PointerDown(point, right ? PointerButton::Right : PointerButton::Left));
}

emscripten::val WebEditor::PointerMove(int x, int y) {
  return Outcome(session_->PointerMove({int32_t(PicturePixel(x, zoom_)), int32_t(PicturePixel(y, zoom_))}));
}

emscripten::val WebEditor::PointerUp(int x, int y) {
  return Outcome(session_->PointerUp({int32_t(PicturePixel(x, zoom_)), int32_t(PicturePixel(y, zoom_))}));
}

emscripten::val WebEditor::Run(const std::string& command) {
  std::optional<EditCommand> chosen = ByName(kCommands, command);
  // An unknown name gives an outcome with no redraw area and the problem text, so the page reports
  // it and repaints nothing.
  if (!chosen) return Outcome(EditOutcome{{}, "No such command: " + command});
  return Outcome(session_->Run(*chosen));
}

emscripten::val WebEditor::Paste(const std::string& text) { return Outcome(session_->Paste(text)); }

emscripten::val WebEditor::ImportPicture(const std::string& name, const emscripten::val& bytes,
                                         const emscripten::val& at) {
  const std::vector<uint8_t> file = emscripten::convertJSArrayToNumberVector<uint8_t>(bytes);
  std::optional<PixelPoint> dropped;
  // Undefined or null means not dropped, and the session puts the picture into the selected cell
  // instead.
  if (!at.isUndefined() && !at.isNull()) {
    dropped = PixelPoint{int32_t(PicturePixel(at["x"].as<int>(), zoom_)), int32_t(PicturePixel(at["y"].as<int>(), zoom_))};
  }
  return Outcome(session_->ImportPicture(file, name, dropped));
}

std::string WebEditor::PointerText(int x, int y) const {
  return session_->PointerText({int32_t(PicturePixel(x, zoom_)), int32_t(PicturePixel(y, zoom_))});
}

emscripten::val WebEditor::Outcome(const EditOutcome& outcome) {
  emscripten::val answer = emscripten::val::object();
  answer.set("problem", outcome.problem);
  // The sheet changed size: all of it is drawn anew. (A selection's outline that
  // moved is in the area: its old and new place.)
  const bool all = outcome.redraw.resized;
  answer.set("all", all);
  // A resize, or a change with an empty area, sends rect as null: the first redraws the whole
  // canvas, the second nothing.
  if (all || outcome.redraw.area.Empty()) {
    answer.set("rect", emscripten::val::null());
    return answer;
  }
  const PixelRect& area = outcome.redraw.area;
  // The left and right edges are converted separately and subtracted, so the width spans every
  // display pixel the changed picture pixels cover.
  const int64_t left = DisplayPixel(area.x, zoom_);
  const int64_t top = DisplayPixel(area.y, zoom_);
  emscripten::val rect = emscripten::val::object();
  rect.set("x", double(left));
  rect.set("y", double(top));
  // At a zoom below 1 a changed pixel may share its display pixel with those before it.
  rect.set("width", double(std::max<int64_t>(DisplayPixel(area.Right(), zoom_) - left, 1)));
  rect.set("height", double(std::max<int64_t>(DisplayPixel(area.Bottom(), zoom_) - top, 1)));
  answer.set("rect", rect);
  return answer;
}

int WebEditor::CanvasWidth() const {
  // The canvas is the picture at the zoom, clipped to the view; the page's frame scrolls no
  // further.
  return int(std::min<int64_t>(session_->View().Width(zoom_), viewWidth_));
}

int WebEditor::CanvasHeight() const {
  return int(std::min<int64_t>(session_->View().Height(zoom_), viewHeight_));
}

emscripten::val WebEditor::Draw(int x, int y, int width, int height) {
  // The rectangle is clipped to the canvas: x = -10 and width 30 on a 100-wide canvas gives left 0
  // and width 20.
  const int left = std::clamp(x, 0, CanvasWidth());
  const int top = std::clamp(y, 0, CanvasHeight());
  const ViewRect rect{left, top, std::min(x + width, CanvasWidth()) - left, std::min(y + height, CanvasHeight()) - top};
  // Null when nothing of the rectangle is on the canvas.
  if (rect.Width < 1 || rect.Height < 1) return emscripten::val::null();
  const SourcePreview& view = session_->View();
  const size_t pixels = size_t(rect.Width) * size_t(rect.Height);
  numbers_.resize(pixels);
  // The view writes one colour number per pixel, rows rect.Width apart, into numbers_.
  view.Draw(zoom_, rect, numbers_.data(), size_t(rect.Width));
  const std::vector<PictureColour> colours = view.Colours();
  rgba_.resize(pixels * 4);
  for (size_t i = 0; i < pixels; ++i) {
    // A number beyond the view's colour table is drawn in kPreviewOutsideColour.
    const PictureColour colour = numbers_[i] < colours.size() ? colours[numbers_[i]] : kPreviewOutsideColour;
    uint8_t* out = &rgba_[i * 4];
    std::copy(colour.begin(), colour.end(), out);
    out[3] = 0xFF;
  }
  emscripten::val drawn = emscripten::val::object();
  drawn.set("x", left);
  drawn.set("y", top);
  drawn.set("width", rect.Width);
  drawn.set("height", rect.Height);
  // typed_memory_view exposes rgba_ without copying, so the page must copy it before the next Draw
  // resizes the vector.
  drawn.set("pixels", emscripten::val(emscripten::typed_memory_view(rgba_.size(), rgba_.data())));
  return drawn;
}

std::string WebEditor::Save() {
  Status saved = session_->Editor().Save();
  // The empty string means the save succeeded; otherwise it is the error text.
  return saved ? std::string() : saved.error();
}

std::string WebEditor::SaveAs(const std::string& path) {
  Status saved = session_->Editor().SaveAs(path);
  return saved ? std::string() : saved.error();
}

emscripten::val WebEditor::Before(const std::string& what, const std::string& answer) {
  // The question is the editor's own; the page's dialog gives the answer.
  class Answering : public RecordingWindow {
   public:
    explicit Answering(MessageAnswer answer) : answer_(answer) {}
    // Plain OK messages are recorded by the base class as messages; any other set of buttons is
    // the question, whose text is kept and which gets the page's answer.
    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons) override {
      if (buttons == MessageButtons::Ok) return RecordingWindow::ShowMessage(text, buttons);
      question_ = text;
      return answer_;
    }
    std::optional<std::string> question_;

   private:
    MessageAnswer answer_;
  };
  // Anything other than "yes" or "no", "" included, becomes Cancel.
  const MessageAnswer given = answer == "yes"  ? MessageAnswer::Yes
                              : answer == "no" ? MessageAnswer::No
                                               : MessageAnswer::Cancel;  // Cancel changes nothing: only asks
  Answering window(given);
  // Any what other than "cut" is handled as closing.
  const bool go = what == "cut" ? SaveBeforeCut(window, session_->Editor())
                                : SaveBeforeClosing(window, session_->Editor());
  emscripten::val outcome = emscripten::val::object();
  // Null when the editor asked nothing.
  outcome.set("question", window.question_ ? emscripten::val(*window.question_) : emscripten::val::null());
  outcome.set("go", go);
  outcome.set("messages", Lines(window.Messages()));
  return outcome;
}

emscripten::val WebEditor::RestoreRecovery() {
  SheetEditor& editor = session_->Editor();
  emscripten::val restored = emscripten::val::object();
  // On failure only problem is set, so the page keeps its boxes as they are.
  if (Status status = editor.RestoreRecovery(); !status) {
    restored.set("problem", status.error());
    return restored;
  }
  // The session is told the sheet was replaced before the restored request is sent back to the
  // page.
  session_->SheetReplaced();
  restored.set("problem", emscripten::val::null());
  restored.set("request", BoxesOfRequest(editor.Request()));
  return restored;
}

emscripten::val WebEditor::KeepChanges() {
  SheetEditor& editor = session_->Editor();
  const WallTime now = std::chrono::system_clock::now();
  emscripten::val kept = emscripten::val::object();
  bool written = false;
  // Recovery is written only when it is due at now; written is true even when the write failed and
  // problem is set.
  if (editor.RecoveryDue(now)) {
    if (Status status = editor.WriteRecovery(now); !status) {
      kept.set("problem", status.error());
    }
    written = true;
  }
  kept.set("written", written);
  // An empty RecoveryPath is sent as null.
  kept.set("path", editor.RecoveryPath().empty() ? emscripten::val::null() : emscripten::val(editor.RecoveryPath()));
  return kept;
}

}  // namespace cutimage
