# Precompiled headers shared by every target of the project: the Qt and
# standard headers that most units include are parsed once per build instead
# of once per unit. Two donors: one for the libraries and programs, one with
# GoogleTest added for the tests. A unit uses a donor's header only when its
# Qt markers are the same, so every user gets the donor's markers and include
# folders (compile-only: nothing is linked for them).
option(ERP_PCH "shared precompiled headers" ON)

set(ERP_PCH_HEADERS
  <algorithm> <array> <functional> <map> <memory> <optional> <stdexcept>
  <string> <utility> <vector>
  <QString> <QStringList> <QByteArray> <QVariant> <QDate> <QDateTime> <QTime>
  <QDir> <QFile> <QFileInfo> <QTemporaryDir> <QRegularExpression> <QTimer>
  <QHash> <QCoreApplication> <QKeyEvent> <QApplication> <QLabel> <QLineEdit>
  <QPushButton> <QVBoxLayout> <QHBoxLayout> <QGridLayout> <QFormLayout>
  <QStatusBar> <QPlainTextEdit> <QTableWidget> <QGroupBox> <QComboBox> <QMenu>
  <QHeaderView> <QTabWidget> <QToolBar> <QCheckBox> <QIntValidator>)

set(ERP_PCH_QT Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
set(ERP_PCH_DEFINITIONS QT_CORE_LIB QT_GUI_LIB QT_WIDGETS_LIB QT_PRINTSUPPORT_LIB)

function(erp_pch_flags target)
  target_compile_definitions(${target} PRIVATE ${ERP_PCH_DEFINITIONS})
  foreach(lib ${ERP_PCH_QT})
    target_include_directories(${target} SYSTEM PRIVATE
      $<TARGET_PROPERTY:${lib},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  if(CCACHE_PROGRAM)
    # lets the compiler cache see through the precompiled header
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  endif()
endfunction()

# the two donors; called once GoogleTest is found
function(erp_pch_donors)
  if(NOT ERP_PCH)
    return()
  endif()
  add_library(erp_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_empty.cpp)
  target_compile_options(erp_pch PRIVATE ${ERP_WARNINGS})
  target_link_libraries(erp_pch PRIVATE ${ERP_PCH_QT})
  erp_pch_flags(erp_pch)
  target_precompile_headers(erp_pch PRIVATE ${ERP_PCH_HEADERS})

  add_library(erp_pch_test OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_empty.cpp)
  target_compile_options(erp_pch_test PRIVATE ${ERP_WARNINGS} ${ERP_TEST_OPTIMISE})
  target_link_libraries(erp_pch_test PRIVATE ${ERP_PCH_QT} GTest::gtest GTest::gmock)
  erp_pch_flags(erp_pch_test)
  target_precompile_headers(erp_pch_test PRIVATE ${ERP_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
endfunction()

function(erp_use_pch target donor)
  if(NOT ERP_PCH)
    return()
  endif()
  erp_pch_flags(${target})
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()
