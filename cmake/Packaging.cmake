# The Debian package: `cpack -G DEB` in the build folder writes quorvex_<version>_<arch>.deb with
# everything `cmake --install` installs under /usr. dpkg-shlibdeps computes the dependencies
# from the program's shared libraries, the photo helper's (exiv2, Lensfun, libjpeg) and its
# decoder module's (QtGui, libheif, which the helper's metadata reader also loads for HEIF
# files). The Qt platform plugins, the SVG icon plugins (for the window icon) and the image
# format plugins (TIFF and WebP photos) are loaded at run time, so no library dependency shows
# them and their packages are named here, as is Lensfun's camera database, which its library
# reads.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${QUORVEX_PROGRAM_NAME})
set(CPACK_PACKAGE_VENDOR "The Quorvex developers")
string(REGEX REPLACE "^mailto:" "" quorvex_mail_address "${QUORVEX_CONTACT_EMAIL}")
set(CPACK_PACKAGE_CONTACT "The Quorvex developers <${quorvex_mail_address}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The description's lines stay under 80 characters, as Debian's tools show them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Quorvex works out the size of an object in a photo, its real size or its"
       "distance from the camera data, the focal length and the other two values."
       "It also shows the 35 mm equivalent focal length and the horizontal angle of"
       "view, and comes with a catalogue of more than 3,600 cameras. Opening a photo"
       "fills the calculator from its metadata, and a line dragged across the object"
       "in the photo gives its size or distance.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUORVEX_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6svg6, qt6-image-formats-plugins, liblensfun-data-v1")
# The two links are opened through xdg-open; without it the program says so in a box. The
# narrow sans-serif keeps every caption whole where the desktop font is too wide for the layout.
# Qt's translations put the file dialog and the edits' menu in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-liberation, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
