#!/usr/bin/env python3
"""The manual page against `pathfork --help`.

    man_options.py PATHFORK MAN_PAGE.gz

The OPTIONS section names exactly the options the usage names, each with the same argument
(`--scene NAME`), and its --scene entry names every scene the usage lists. The usage leaves
out --help (and -h) itself, which the page may add. groff reads the page without a warning,
when groff is there.
"""

import gzip
import re
import shutil
import subprocess
import sys

# What only the page lists: the usage is what --help prints, and it does not name itself.
PAGE_ONLY = {"--help", "-h"}


def usage_options(usage):
    """{option: argument or ""} from the bracketed items of the usage, and the scene names."""
    options = {}
    for option, argument in re.findall(r"\[(--?[a-z][a-z-]*)(?: ([^\]]+))?\]", usage):
        options[option] = argument.strip()
    scenes = []
    for line in usage.splitlines():
        if line.strip().startswith("scenes:"):
            scenes = line.split(":", 1)[1].split()
    return options, scenes


def unescape(text):
    return text.replace("\\-", "-").replace("\\e", "\\")


def page_options(page):
    """{option: argument} from the tag lines of the OPTIONS section, and each entry's text."""
    section = re.search(r"^\.SH OPTIONS\n(.*?)^\.SH ", page, re.S | re.M)
    if not section:
        sys.exit("the page has no OPTIONS section")
    options, entries = {}, {}
    lines = section.group(1).splitlines()
    for i, line in enumerate(lines):
        if line != ".TP" or i + 1 >= len(lines):
            continue
        tag = lines[i + 1]
        body = []
        for following in lines[i + 2:]:
            if following == ".TP" or following.startswith(".PP"):
                break
            body.append(following)
        quoted = re.findall(r'"([^"]*)"', tag)
        names = re.findall(r"(?<![\w-])(--?[a-z][a-z-]*)", unescape(tag))
        if not names:
            sys.exit("an OPTIONS entry names no option: " + tag)
        argument = ""
        if tag.startswith(".BI ") and quoted:
            argument = quoted[0].strip()
        for name in names:
            options[name] = argument
            entries[name] = unescape("\n".join(body))
    return options, entries


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    pathfork, page_file = sys.argv[1], sys.argv[2]
    usage = subprocess.run([pathfork, "--help"], capture_output=True, text=True, check=True).stdout
    with gzip.open(page_file, "rt", encoding="utf-8") as f:
        page = f.read()
    wanted, scenes = usage_options(usage)
    listed, entries = page_options(page)
    problems = []
    for option in sorted(set(wanted) - set(listed)):
        problems.append("%s is in --help, not on the page" % option)
    for option in sorted(set(listed) - set(wanted) - PAGE_ONLY):
        problems.append("%s is on the page, not in --help" % option)
    for option in sorted(set(wanted) & set(listed)):
        if wanted[option] != listed[option]:
            problems.append("%s takes %r in --help, %r on the page"
                            % (option, wanted[option], listed[option]))
    if not scenes:
        problems.append("--help lists no scenes")
    for scene in scenes:
        word = re.sub(r":[A-Z]+$", ":", scene)  # play:SITUATION, ending:N
        pattern = r"^\.B[IR]? %s(\s|$)" % re.escape(word)
        if not re.search(pattern, entries.get("--scene", ""), re.M):
            problems.append("the page's --scene does not name %s" % scene)
    groff = shutil.which("groff")
    if groff:
        checked = subprocess.run([groff, "-ww", "-man", "-z"], input=page, capture_output=True,
                                 text=True)
        if checked.returncode != 0 or checked.stderr.strip():
            problems.append("groff: " + checked.stderr.strip())
    else:
        print("groff is not installed: the page's markup is not checked")
    if problems:
        sys.exit("\n".join(problems))
    print("the page names the %d options of --help and its %d scenes" % (len(wanted), len(scenes)))


if __name__ == "__main__":
    main()
