// Test support for the interaction diagrams: the reinforced beam of the
// reference data (concrete C30/37 with alpha_cc 0.85 under the service
// situation, B500 steel; POUTRE, 0.30 x 0.50 with three bars of 25 mm at
// z = -0.2) read with the INTE blocks that follow it, the section prepared
// as the INTE block prepares it, and readers of the drawings and tables.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/checks_blocks.h"
#include "checks/checks_settings.h"
#include "checks/checks_test_support.h"
#include "core/effort_records.h"
#include "core/run_context.h"
#include "core/text.h"
#include "engine/interface/calculation_interface.h"
#include "engine/store/section_interface.h"
#include "materials/material_lookups.h"
#include "materials/materials_test_support.h"
#include "materials/note_support.h"
#include "sections/section.h"
#include "sections/section_activation.h"
#include "sections/section_calculation.h"
#include "sections/section_lookups.h"

namespace kvo::testing {

// The materials of the beam of the checks' tests, then the beam itself.
inline const std::string kDonneesPoutre =
    std::string("MATE BETO B30 TITR 'Beton C30/37' FCK 30 PREC NON\n"
                "  SITU EXPL SERV TITR 'Exploitation' PARA ALPH 0.85D0 FIN_PARA FIN_SITU\n"
                "FIN_MATE\n"
                "MATE ACIE HA500 TITR 'Acier B500' FYK 500 FIN_MATE\n") +
    kPoutre;

// A fresh run with the MATE, SECT and INTE routines installed, fed the data;
// blocks() reads them up to FIN_.
class InteractionRun : public MaterialsRun {
 public:
  explicit InteractionRun(const std::string& donnees) : MaterialsRun(prepare(donnees)) {
    register_sections_blocks();
    register_checks_blocks();
  }

 private:
  static std::string prepare(const std::string& donnees) {
    reset_all();
    return donnees;
  }
};

// The engine numbers of a section's diagrams under a limit state.
struct NumerosMoteur {
  std::int32_t section = 0;
  std::int32_t etat_limite = 0;
};

// Prepares the section as the INTE block does: every zone on but the cables,
// the load frame at the centroid and principal axes.
inline NumerosMoteur preparer_section(const std::string& nom, const std::string& situation,
                                      const std::string& etat_limite) {
  bool erreur = false;
  const std::optional<SectionCalculation> calcul =
      prepare_section_calculation(nom, situation, etat_limite, false, "Interaction impossible", erreur);
  EXPECT_FALSE(erreur);
  if (!calcul) return {};
  return {calcul->section_number, calcul->limit_state_number};
}

// An effort of the title (160 characters), components (MN, MN.m) and
// non-justified mark given.
inline KVO_EFFORT effort(const std::string& titre, double n, double my, double mz, std::int32_t marque) {
  KVO_EFFORT e;
  e.m_le_titre = text::fixed(titre, 160);
  e.m_le_n = n;
  e.m_le_my = my;
  e.m_le_mz = mz;
  e.m_non_justifie = marque;
  return e;
}

// The whole content of a file (a drawing).
inline std::string lire_fichier(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The vertices of the first path of a drawing, as their page texts "x y".
inline std::vector<std::string> sommets_chemin(const std::string& svg) {
  std::vector<std::string> out;
  std::size_t i = svg.find("<path d=\"M");
  if (i == std::string::npos) return out;
  i += 9;
  while (i < svg.size() && (svg[i] == 'M' || svg[i] == 'L')) {
    const std::size_t fin = svg.find('\n', i);
    out.push_back(svg.substr(i + 1, fin - i - 1));
    i = svg.find_first_not_of(' ', fin + 1);
  }
  return out;
}

// The number of times the piece occurs in the text.
inline std::size_t occurrences_de(const std::string& texte, const std::string& piece) {
  std::size_t n = 0;
  for (std::size_t i = texte.find(piece); i != std::string::npos; i = texte.find(piece, i + piece.size())) ++n;
  return n;
}

// The rows of the first table after the text, up to the end of its block.
inline int lignes_tableau_apres(const std::string& html, const std::string& debut, const std::string& fin) {
  const std::size_t a = html.find(debut);
  const std::size_t b = html.find(fin, a);
  if (a == std::string::npos || b == std::string::npos) return -1;
  int n = 0;
  for (std::size_t i = html.find("<TR", a); i < b; i = html.find("<TR", i + 1)) ++n;
  return n;
}

}  // namespace kvo::testing
