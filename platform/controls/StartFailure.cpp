/*
 * Gathers the signs of a failed start and turns them into one line of causes and remedies. Note
 * recognises a message by its opening words and files it as an attempt, while NoteFatal and
 * NoteSystemOutput keep text that Describe uses to fill in the details. Describe walks the
 * attempts in the order they were noted and words them with the help of the settings, so
 * everything has to be noted before it is called. A plugin that was found but not loaded enters
 * the line only through a later NoteLoadError.
 */
#include "StartFailure.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace controls {
namespace {

const char* const kSettingNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                     "XDG_RUNTIME_DIR", "XAUTHORITY"};

StartFailure::Settings Environment() {
  StartFailure::Settings settings;
  for (const char* name : kSettingNames) {
    if (const char* value = std::getenv(name)) settings.emplace(name, value);
  }
  return settings;
}

// Sets `rest` to what follows `prefix` when `text` starts with it.
bool StartsWith(const std::string& text, const std::string& prefix, std::string& rest) {
  if (text.rfind(prefix, 0) != 0) return false;
  rest = text.substr(prefix.size());
  return true;
}

std::string Trimmed(std::string text) {
  // Only the ends lose their dots: " :0.0\n" becomes ":0.0".
  const auto first = text.find_first_not_of(" \n.");
  const auto last = text.find_last_not_of(" \n.");
  return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

std::string Joined(const std::vector<std::string>& parts, const std::string& separator) {
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : separator) + part;
  return joined;
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

}  // namespace

StartFailure::StartFailure() : StartFailure(Environment()) {}
StartFailure::StartFailure(Settings settings) : settings_(std::move(settings)) {}

std::string StartFailure::Setting(const std::string& name) const {
  // A variable set to nothing and one not set both give the empty string, so the rest of the class
  // treats them alike.
  const auto found = settings_.find(name);
  return found == settings_.end() ? "" : found->second;
}

std::string StartFailure::Shown(const std::string& name) const {
  const std::string value = Setting(name);
  return value.empty() ? name + " is not set" : name + "=" + value;
}

void StartFailure::Note(const std::string& category, const std::string& message) {
  std::string rest;
  if (StartsWith(message, "Failed to create wl_display", rest)) {
    const std::string socket = Setting("WAYLAND_DISPLAY");
    const auto open = rest.find('(');
    const auto close = rest.rfind(')');
    // The reason is what stands between the first opening and the last closing bracket: " (No such
    // file or directory)" gives "No such file or directory". Without brackets it stays empty.
    attempts_.push_back(
        {Kind::WaylandCompositor, socket.empty() ? "wayland-0" : socket,
         open != std::string::npos && close > open ? rest.substr(open + 1, close - open - 1) : ""});
  } else if (category == "qt.qpa.xcb" &&
             StartsWith(message, "could not connect to display", rest)) {
    attempts_.push_back({Kind::XDisplay, Trimmed(rest), ""});
  } else if (StartsWith(message, "Could not find the Qt platform plugin \"", rest)) {
    // The prefix ends with the opening quote, so the name runs up to the next quote in `rest`.
    attempts_.push_back({Kind::MissingPlugin, rest.substr(0, rest.find('"')), ""});
  } else if (StartsWith(message, "Could not load the Qt platform plugin \"", rest) &&
             rest.find("even though it was found") != std::string::npos) {
    notLoaded_.push_back(rest.substr(0, rest.find('"')));
  }
}

void StartFailure::NoteLoadError(const std::string& plugin, const std::string& reason,
                                 bool addressSpaceLimited) {
  attempts_.push_back({Kind::UnloadablePlugin, plugin, reason, addressSpaceLimited});
}

void StartFailure::NoteFatal(const std::string& message) {
  // Only the first line is kept. For a message of one line find gives npos, and substr then takes
  // it whole.
  toolkitMessage_ = message.substr(0, message.find('\n'));
  const std::string label = "Available platform plugins are:";
  const auto at = message.find(label);
  if (at != std::string::npos) availablePlugins_ = Trimmed(message.substr(at + label.size()));
}

void StartFailure::NoteSystemOutput(const std::string& output) {
  // The X library writes the server's refusal ("Invalid MIT-MAGIC-COOKIE-1 key") this way.
  std::string::size_type start = 0;
  while (start < output.size()) {
    // Without a final newline find gives npos, which min turns into the size; start then lands one
    // past it and the loop ends.
    const auto end = std::min(output.find('\n', start), output.size());
    const std::string line = Trimmed(output.substr(start, end - start));
    if (!line.empty()) systemReason_ += (systemReason_.empty() ? "" : ", ") + line;
    start = end + 1;
  }
}

std::string StartFailure::Describe(const std::string& program) const {
  const bool noDisplaySet = Setting("WAYLAND_DISPLAY").empty() && Setting("DISPLAY").empty();
  std::vector<std::string> what;
  std::vector<std::string> todo;
  bool aDisplayWasTried = false;
  for (const Attempt& a : attempts_) {
    // Plugin faults leave aDisplayWasTried alone, so by themselves they bring no xvfb-run hint.
    if (a.kind == Kind::UnloadablePlugin) {
      what.push_back("the toolkit's platform plugin " + Quoted(a.target) +
                     " cannot be loaded: " + a.reason);
      todo.push_back(a.addressSpaceLimited ? "raise the limit"
                                           : "check that the toolkit is installed whole");
      continue;
    }
    if (a.kind == Kind::MissingPlugin) {
      what.push_back("the toolkit has no platform plugin " + Quoted(a.target) + " (" +
                     Shown("QT_QPA_PLATFORM") + ")");
      todo.push_back("unset QT_QPA_PLATFORM, or set it to one of: " + availablePlugins_);
      continue;
    }
    aDisplayWasTried = true;
    if (noDisplaySet) continue;  // said once, below
    if (a.kind == Kind::WaylandCompositor) {
      what.push_back("cannot connect to the Wayland compositor " + Quoted(a.target) +
                     (a.reason.empty() ? "" : " (" + a.reason + ")"));
      // Unset, it names the default socket.
      const std::string unset =
          Setting("WAYLAND_DISPLAY").empty() ? Shown("WAYLAND_DISPLAY") + ", " : "";
      todo.push_back("check that WAYLAND_DISPLAY names a running compositor (" + unset +
                     Shown("XDG_RUNTIME_DIR") + ")");
    } else if (a.target.empty()) {
      // Reached with WAYLAND_DISPLAY set and an X attempt that named no display. It adds no remedy
      // of its own; the xvfb-run hint below supplies one.
      what.push_back("no X display (DISPLAY is not set)");
    } else if (!systemReason_.empty()) {
      what.push_back("cannot open the X display " + a.target + ": " + systemReason_);
      todo.push_back("check that XAUTHORITY names the display's cookie file (" +
                     Shown("XAUTHORITY") + ")");
    } else {
      what.push_back("cannot open the X display " + a.target);
      todo.push_back("check that DISPLAY names a running X server");
    }
  }
  if (noDisplaySet && aDisplayWasTried) {
    // Goes in front of any plugin faults collected above.
    what.insert(what.begin(),
                "no display to show the window on: neither WAYLAND_DISPLAY nor DISPLAY is set");
    todo.push_back("start it from within your desktop session");
  }
  if (what.empty()) {
    what.push_back("the window toolkit could not start (" + toolkitMessage_ +
                   (Setting("QT_QPA_PLATFORM").empty() ? "" : "; " + Shown("QT_QPA_PLATFORM")) +
                   ")");
    aDisplayWasTried = true;
  }
  if (aDisplayWasTried) {
    todo.push_back(
        "on a machine without a display, run it under xvfb-run: xvfb-run -s \"-screen 0 "
        "1400x1000x24\" " +
        program);
  }
  // Both lists hold something by now. One failed attempt at display :0, with DISPLAY set and no
  // system output, gives "cannot open the X display :0; check that DISPLAY names a running X
  // server, or on a machine without a display, run it under xvfb-run: ...".
  return Joined(what, "; ") + "; " + Joined(todo, ", or ");
}

}  // namespace controls
