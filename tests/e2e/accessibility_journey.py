"""The whole job the way a screen reader's user does it: every control found in the
accessibility tree by its role and name, read there, and worked through its actions
and editable text, never by a place on the screen.

Run by accessibility.sh on an AT-SPI bus of its own; arguments: the program, the
input file, the output file to name, the file the link's browser leaves its address in.
"""

import os
import re
import subprocess
import sys
import time

import pyatspi

program, input_path, output_path, browser_log = sys.argv[1:5]


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, find, timeout=30):
    """What find() returns once it is something; the tree fills in as the program
    builds its windows, so nothing here is looked for only once."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            found = find()
        except Exception:  # an object that went away while it was read
            found = None
        if found:
            return found
        if process.poll() is not None:
            fail(f"the program ended (code {process.returncode}) while waiting for {what}")
        time.sleep(0.1)
    fail(f"no {what} within {timeout}s")


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == process.pid:
            return app
    return None


def top_level(role, name_pattern):
    app = application()
    if app is None:
        return None
    for window in app:
        if window is not None and window.getRole() == role and re.fullmatch(name_pattern, window.name) \
                and showing(window):
            return window
    return None


def control(window, role, name_pattern):
    for node in descendants(window):
        if node.getRole() == role and re.fullmatch(name_pattern, node.name) and showing(node):
            return node
    return None


def act(node, action_name):
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action_name not in names:
        fail(f"{describe(node)} offers the actions {names}, not {action_name}")
    actions.doAction(names.index(action_name))


def describe(node):
    return f"{node.getRoleName()} \"{node.name}\""


def value_text(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def name_file(dialog_pattern, path, button_pattern):
    """Fills the file dialog's name field and confirms it with the dialog's button."""
    dialog = wait_for(f"dialog {dialog_pattern}", lambda: top_level(pyatspi.ROLE_DIALOG, dialog_pattern))
    field = wait_for("the dialog's name field", lambda: next(
        (n for n in descendants(dialog) if n.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
         and n.getState().contains(pyatspi.STATE_EDITABLE) and n.getState().contains(pyatspi.STATE_FOCUSED)),
        None))
    field.queryEditableText().setTextContents(path)
    wait_for("the typed name", lambda: value_text(field) == path)
    button = wait_for(f"button {button_pattern}", lambda: control(dialog, pyatspi.ROLE_PUSH_BUTTON, button_pattern))
    act(button, "Press")
    wait_for(f"dialog {dialog_pattern} to close", lambda: top_level(pyatspi.ROLE_DIALOG, dialog_pattern) is None)


def close_box(text_pattern):
    box = wait_for("the message box", lambda: top_level(pyatspi.ROLE_DIALOG, "提示")
                   or top_level(pyatspi.ROLE_ALERT, "提示"))
    texts = [n.name for n in descendants(box) if n.getRole() == pyatspi.ROLE_LABEL and n.name]
    if not any(re.fullmatch(text_pattern, t) for t in texts):
        fail(f"the box says {texts}, expected {text_pattern}")
    act(wait_for("the box's button", lambda: control(box, pyatspi.ROLE_PUSH_BUTTON, ".+")), "Press")
    wait_for("the box to close", lambda: top_level(pyatspi.ROLE_DIALOG, "提示") is None
             and top_level(pyatspi.ROLE_ALERT, "提示") is None)


process = subprocess.Popen([program])
try:
    window = wait_for("the window as a frame named Morvane", lambda: top_level(pyatspi.ROLE_FRAME, "Morvane"))

    # What a screen reader says of each control.
    label = wait_for("the label", lambda: control(window, pyatspi.ROLE_LABEL, "提取出文本中的QQ号码"))
    link = wait_for("the link", lambda: control(window, pyatspi.ROLE_LINK, r"\S+"))
    path_box = wait_for("the path box named 文件路径", lambda: control(window, pyatspi.ROLE_TEXT, "文件路径")
                        or control(window, pyatspi.ROLE_ENTRY, "文件路径"))
    choose = wait_for("the 选择文件 button", lambda: control(window, pyatspi.ROLE_PUSH_BUTTON, "选择文件"))
    extract = wait_for("the 提取QQ button", lambda: control(window, pyatspi.ROLE_PUSH_BUTTON, "提取QQ"))
    remove_repeats = wait_for("the 去除重复号码 check box",
                              lambda: control(window, pyatspi.ROLE_CHECK_BOX, "去除重复号码"))
    if remove_repeats.getState().contains(pyatspi.STATE_CHECKED):
        fail("去除重复号码 starts ticked")
    if value_text(path_box) != "":
        fail(f"the path box starts with \"{value_text(path_box)}\"")
    if link.getState().contains(pyatspi.STATE_FOCUSABLE):
        fail("the link is offered to the Tab order")

    # The link followed by its action, as by a press.
    act(link, "Press")
    wait_for("the browser to be given the link's address", lambda: os.path.exists(browser_log)
             and open(browser_log).read().strip())
    address = open(browser_log).read().strip()
    if link.name not in address:
        fail(f"the browser was given {address} for the link {link.name}")

    # Ticked and cleared again through its action, as a screen reader's user would.
    for ticked in (True, False):
        act(remove_repeats, "Toggle")
        wait_for(f"去除重复号码 {'ticked' if ticked else 'cleared'}",
                 lambda: remove_repeats.getState().contains(pyatspi.STATE_CHECKED) == ticked)

    # Without a file, the warning; then the job: choose, extract, name, done.
    act(extract, "Press")
    close_box("请选择文件！")
    act(choose, "Press")
    name_file("打开", input_path, r"打开.*")
    wait_for("the chosen path in the path box", lambda: value_text(path_box) == input_path)
    act(extract, "Press")
    name_file("另存为", output_path, r"保存.*")
    close_box("完成！")
    print(f"read {describe(window)}, {describe(label)}, {describe(link)}, {describe(path_box)} "
          f"holding {value_text(path_box)}, {describe(choose)}, {describe(extract)}, {describe(remove_repeats)}")
finally:
    if process.poll() is None:
        process.terminate()
        process.wait(timeout=30)
