// Test support for the shear drawings: fresh drawing states, both notes in
// memory and a drawings folder of the test's own, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "protocol/protocol_context.h"
#include "report/drawing_files.h"
#include "report/note_fixture.h"
#include "report/svg_support.h"
#include "shear/drawing_frame.h"
#include "shear/shear_driver.h"

namespace kvo::testing {

class ShearDrawingTest : public NoteTest {
 protected:
  void SetUp() override {
    remettre_a_zero();
    NoteTest::SetUp();
    init();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dossier_ = std::filesystem::temp_directory_path() /
               ("kvo_shear_" + std::string(info->test_suite_name()) + "_" + info->name());
    std::filesystem::remove_all(dossier_);
    std::filesystem::create_directories(dossier_);
    protocol().GLO_CHEMIN_SVG = dossier_.string() + "/";
    protocol().GLO_CHEMIN_SVG_RELATIF = "Svg_essai/";
  }
  void TearDown() override {
    NoteTest::TearDown();
    std::filesystem::remove_all(dossier_);
    remettre_a_zero();
  }
  // The run states the drawings use (reset_all would also take the
  // captured console and error file away).
  static void remettre_a_zero() {
    shear_context() = ShearContext{};
    numeros_epaisseurs() = NumerosEpaisseurs{};
    chargements_cisaillement().clear();
    reset_drawing_files();
    reset_protocol();
    reset_svg_drawing_state();
  }
  // The content of a drawing of the folder (empty when missing).
  std::string dessin(const std::string& nom) const { return read_file(dossier_ / nom); }
  bool existe(const std::string& nom) const { return std::filesystem::exists(dossier_ / nom); }

  std::filesystem::path dossier_;
};

}  // namespace kvo::testing
