"""Reads the real program's window through the accessibility bus, from outside its process.

Run inside its own session bus (dbus-run-session), with the display the program is to use:
  atspi_probe.py BUTTON DONE_FILE PROGRAM...
Starts the accessibility bus and turns it on, starts PROGRAM (the program, or the emulator that
runs it and the program), and prints one line for its window, a child of the application, and one
per object in it: "object ROLE|NAME|ACTIONS". Then, through the bus alone, moves every scroll bar
to its end (which brings Image4 into sight), presses BUTTON and prints "pressed". Then waits for
PROGRAM to end by itself, or for DONE_FILE to appear, when it stops PROGRAM; prints "exit STATUS"
and then what PROGRAM wrote to standard error.
"""
import os
import subprocess
import sys
import time

button, done_file = sys.argv[1:3]
program = sys.argv[3:]


def say(line):
    print(line, flush=True)


def wait_for(what, test, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = test()
        if found:
            return found
        time.sleep(0.05)
    raise TimeoutError("timeout waiting for " + what)


def gdbus(dest, path, method, *args):
    command = ["gdbus", "call", "--session", "--dest", dest, "--object-path", path, "--method",
               method, *args]
    return subprocess.run(command, capture_output=True, text=True)


launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
# Only once the launcher holds its name: a call to the name before that would have the session
# bus start a second launcher.
wait_for("the accessibility bus launcher",
         lambda: "true" in gdbus("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                 "org.freedesktop.DBus.NameHasOwner", "org.a11y.Bus").stdout, 20)
gdbus("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set", "org.a11y.Status",
      "IsEnabled", "<true>").check_returncode()

import pyatspi  # noqa: E402  (it reaches the accessibility bus when imported)

errors = open(done_file + ".stderr", "w+")
app = subprocess.Popen(program, stderr=errors)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for k in range(desktop.childCount):
        child = desktop.getChildAtIndex(k)
        if child is not None and child.get_process_id() == app.pid:
            return child
    return None


def descendants(root):
    for k in range(root.childCount):
        child = root.getChildAtIndex(k)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def actions(obj):
    try:
        action = obj.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(k) for k in range(action.nActions)]


def window():
    found = application()
    if found is None:
        return None
    forms = [found.getChildAtIndex(k) for k in range(found.childCount)]
    forms = [c for c in forms if c is not None and c.name == "Form1"]
    if forms and any(o.name == button for o in descendants(forms[0])):
        return forms[0]
    return None


def drive():
    form = wait_for("Form1 on the accessibility bus", window, 50)
    objects = list(descendants(form))
    for obj in [form] + objects:
        say("object %s|%s|%s" % (obj.getRoleName(), obj.name, ",".join(actions(obj))))

    for bar in (o for o in objects if o.getRoleName() == "scroll bar"):
        value = bar.queryValue()
        value.currentValue = value.maximumValue
    target = [o for o in objects if o.getRoleName() == "push button" and o.name == button][0]
    target.queryAction().doAction(actions(target).index("Press"))
    say("pressed")

    while app.poll() is None and not os.path.exists(done_file):
        time.sleep(0.05)


try:
    drive()
finally:
    # Whatever happened, the program and the bus go with the probe.
    if app.poll() is None:
        app.terminate()
    say("exit %d" % app.wait(timeout=20))
    errors.seek(0)
    sys.stdout.write(errors.read())
    launcher.terminate()
    launcher.wait()
