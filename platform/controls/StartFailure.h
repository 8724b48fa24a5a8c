#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace controls {

// Why the toolkit could not start, pieced together from its messages, and the one line that tells
// a person what happened and what to do.
class StartFailure {
 public:
  // The settings that tell the toolkit where to show a window (DISPLAY, WAYLAND_DISPLAY,
  // QT_QPA_PLATFORM, ...), by name; one that is not set is empty or absent.
  using Settings = std::map<std::string, std::string, std::less<>>;

  // With the settings of this process's environment.
  StartFailure();
  explicit StartFailure(Settings settings);

  // Takes in one message the toolkit gave while it started.
  void Note(const std::string& category, const std::string& message);
  // Takes in the toolkit's last word, which ends its start.
  void NoteFatal(const std::string& message);
  // Takes in what system libraries wrote straight to standard error meanwhile.
  void NoteSystemOutput(const std::string& output);
  // The platform plugins the toolkit found but did not start, in the order it tried them: it
  // gives no reason, and the dynamic loader may have one.
  const std::vector<std::string>& PluginsFoundButNotLoaded() const { return notLoaded_; }
  // Takes in why the dynamic loader cannot load `plugin`, and whether the address space's limit
  // may be why.
  void NoteLoadError(const std::string& plugin, const std::string& reason,
                     bool addressSpaceLimited);

  // The line, without the program's name; `program` is the program's own path, for the hint.
  std::string Describe(const std::string& program) const;

 private:
  enum class Kind { WaylandCompositor, XDisplay, MissingPlugin, UnloadablePlugin };
  struct Attempt {
    Kind kind;
    std::string target;  // the compositor's socket, the display's name or the plugin's name
    std::string reason;  // what the system said, when it said anything
    bool addressSpaceLimited = false;
  };

  std::string Setting(const std::string& name) const;
  // "NAME=value", or "NAME is not set".
  std::string Shown(const std::string& name) const;

  Settings settings_;
  std::vector<Attempt> attempts_;
  std::vector<std::string> notLoaded_;
  std::string systemReason_;      // the X server's answer, as the X library wrote it
  std::string availablePlugins_;  // as the toolkit lists them
  std::string toolkitMessage_;    // its own last word, for a failure of no known kind
};

}  // namespace controls
