# The Debian package of ZEV: `cpack -G DEB` in a built build folder makes
# zev_<version>_<architecture>.deb from the install rules, with the programs installed
# under /usr. Its library dependencies are found by dpkg-shlibdeps (Debian package
# dpkg-dev); the fonts the windows load by path are a dependency of their own.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zev)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ZEV)
set(CPACK_PACKAGE_CONTACT "ZEV <zev@zev.sk>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "income and pension calculator for three legal forms of work")
# The long description: lines of at most 80 characters, as Debian's policy asks.
set(CPACK_PACKAGE_DESCRIPTION
    "ZEV is a Slovak desktop calculator. It compares, year by year over the rest
of a working life and the retirement after it, the disposable income and the
pension of one person who does the same work as an employee, as a sole trader
or as the owner-manager of a one-person limited company, under the Slovak
contribution and income-tax rules it carries, and finds the incomes at which
another legal form leaves the most.

The package holds the desktop program zev and the headless calculator
zev-calc.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://zev.sk/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(ZEV_BUILD_GUI)
  # The windows draw their texts with fonts-wine's tahoma.ttf, loaded from
  # /usr/share/wine/fonts.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-wine)
  # Qt's own texts (context menus, message-box buttons, file dialogs) in Slovak; without it
  # they stay in English.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
endif()

include(CPack)
