# The Debian package (tools/package): cpack -G DEB over a Release build installed under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${QUENVAR_PACOTE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Halvorn)
set(CPACK_PACKAGE_CONTACT ${QUENVAR_MANTENEDOR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tray application for requests to AI coding agents")
# The extended description as dpkg shows it: lines under 80 columns, paragraphs apart.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Tarvix lives in the system tray and keeps one person's projects, their"
    "threads of requests to AI coding agents, task lists and a daily journal in"
    "one place."
    ""
    "A request is dictated or typed, routed to a project and delivered to a"
    "coding agent in a live session, a tmux session or a one-shot headless run;"
    "the agent reports back over a local HTTP API, and the main window shows each"
    "thread as a timeline to approve, rework or archive."
    ""
    "The package also carries drophatch, which shares files and text with the"
    "application's inbox from the command line and the file managers' menus.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUENVAR_MANTENEDOR})
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the executables link, found by dpkg-shlibdeps; the rest is what the application
# runs or loads by name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl and libcrypto are opened by name at their first use, so dpkg-shlibdeps does not see them;
# nor does it see Qt's plugins, which Qt loads by name: the platform plugins (Debian 12 ships
# the X11 one inside libqt6gui6 and the others in qt6-qpa-plugins, which libqt6gui6 only
# recommends) and the image formats; nor libXcursor, which the X11 plugin opens by name for
# the desktop's cursor theme. tools/package checks every library a window maps against these.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libcurl4, libssl3, fonts-font-awesome, qt6-qpa-plugins, qt6-image-formats-plugins, libxcursor1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "tmux, git, curl, xdg-utils, openssh-client, qt6-wayland, pocketsphinx-en-us, tesseract-ocr-eng, tesseract-ocr-por")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)
