"""Walks the running editor's accessible tree through AT-SPI, as a screen reader does.

Every field of the status page must be found by its name, the drawing must say what it shows,
and a value set through the accessible text interface must reach the skin (the window's title
then carries the modified mark). Exit 0 when all holds; the reason otherwise.
"""
import sys
import time

import pyatspi

STATUS_FIELDS = ["背景图设置 背景图片", "背景图设置 背景图片 浏览图片"]
for section, label in [("输入法Logo设置", "Logo")]:
    STATUS_FIELDS += [f"{section} {label}位置 x", f"{section} {label}位置 y",
                      f"{section} {label}大小 cx", f"{section} {label}大小 cy",
                      f"{section} Logo图片", f"{section} Logo图片 浏览图片"]
BUTTON_SECTIONS = {
    "语言按钮设置": ["简体按钮", "繁体按钮", "英文按钮", "CapsLock"],
    "全半角按钮设置": ["全角按钮", "半角按钮"],
    "标点按钮设置": ["中文标点", "英文标点"],
    "软键盘按钮设置": ["按钮图片"],
    "功能菜单按钮设置": ["按钮图片"],
}
for section, pictures in BUTTON_SECTIONS.items():
    for row, values in (("按钮位置", ("x", "y")), ("按钮大小", ("cx", "cy"))):
        STATUS_FIELDS += [f"{section} {row} {v}" for v in values]
    for picture in pictures:
        STATUS_FIELDS += [f"{section} {picture}", f"{section} {picture} 浏览图片"]
NAVIGATION = ["状态栏设置", "横排候选栏设置", "竖排候选栏设置", "预览图设置", "打开...", "退出"]


def find_editor(seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and "qiro" in (app.name or "").lower():
                return app
        time.sleep(0.2)
    return None


def nodes_of(node):
    found = [node]
    for child in node:
        if child is not None:
            found += nodes_of(child)
    return found


def by_name(app):
    named = {}
    for node in nodes_of(app):
        named.setdefault(node.name, []).append(node)
    return named


def main():
    app = find_editor(30)
    if app is None:
        return "the editor never showed on the accessibility bus"
    named = {}
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        named = by_name(app)
        if all(name in named for name in STATUS_FIELDS):
            break
        time.sleep(0.5)
    missing = [name for name in STATUS_FIELDS + NAVIGATION if name not in named]
    if missing:
        return "not found by name: " + ", ".join(missing)
    for name in NAVIGATION:
        if named[name][0].getRoleName() != "push button":
            return f"{name} is a {named[name][0].getRoleName()}, not a push button"
    drawings = [n.name for n in nodes_of(app) if n.getRoleName() == "image"]
    if not any(d.startswith("状态栏, ") and " × " in d for d in drawings):
        return f"no drawing says what it shows: {drawings}"
    frame = app[0]
    if "*" in frame.name:
        return f"modified before any change: {frame.name}"
    field = named["语言按钮设置 按钮位置 x"][0]
    field.queryEditableText().setTextContents("37")
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline and "*" not in app[0].name:
        time.sleep(0.1)
    if field.queryText().getText(0, -1) != "37" or "*" not in app[0].name:
        return f"the value did not reach the skin: {field.queryText().getText(0, -1)}, {app[0].name}"
    print(f"{len(STATUS_FIELDS)} status fields found by name; {drawings[0]}; the set value reached the skin")
    return None


if __name__ == "__main__":
    problem = main()
    if problem:
        print(problem, file=sys.stderr)
        sys.exit(1)
