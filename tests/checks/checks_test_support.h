// Test support for the checks: the run's materials and sections read from
// MATE and SECT blocks by the real decoders, the engine set to print and
// stop as in a run, both notes in memory, and the section prepared in the
// engine (activated, load frame fixed) as a justification does.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/channel.h"
#include "core/run_context.h"
#include "core/text.h"
#include "engine/store/section_interface.h"
#include "engine/store/status.h"
#include "input/reader_fixture.h"
#include "materials/material_lookups.h"
#include "materials/materials_test_support.h"
#include "report/note_writer.h"
#include "sections/section.h"
#include "sections/section_activation.h"
#include "sections/section_calculation.h"
#include "sections/section_lookups.h"
#include "support/text_checks.h"

namespace kvo::testing {

// The materials of the checks: B30 reinforced with alpha 0.85 (fcd 17),
// HA500, BP30 prestressed with a quasi-permanent coating coefficient of 0.1,
// T15, S355 and S235.
inline const char* const kMateriauxVerifications =
    "MATE BETO B30 TITR 'Beton C30/37' FCK 30 PREC NON\n"
    "  SITU EXPL SERV TITR 'Exploitation' PARA ALPH 0.85D0 FIN_PARA FIN_SITU\n"
    "FIN_MATE\n"
    "MATE ACIE HA500 TITR 'Acier B500' FYK 500 FIN_MATE\n"
    "MATE BETO BP30 TITR 'Beton C30/37 precontraint' FCK 30 PREC OUI\n"
    "  SITU EXPL SERV TITR 'Exploitation' PARA COEF ELS QUAS ENRO 0.1 FIN_PARA FIN_SITU\n"
    "FIN_MATE\n"
    "MATE PREC T15 TITR 'T15S' FP01 1640 FPK 1860 FIN_MATE\n"
    "MATE CHAR S355 TITR 'S355' FY 355 FU 510 FIN_MATE\n"
    "MATE CHAR S235 TITR 'S235' FY 235 FU 360 FIN_MATE\n";

// The beam of the reference data: a 0.3 x 0.5 rectangle of B30 centred on
// the origin, holding three HA25 at z = -0.2.
inline const char* const kPoutre =
    "SECT POUTRE TITR 'Poutre 0.30 x 0.50'\n"
    "  CONT BETON TITR 'Beton' MATE B30 RECT HAUT 0.5 LARG 0.3 FIN_RECT\n"
    "    FERR INF TITR 'Aciers inferieurs' MATE HA500 DIAM 25\n"
    "      POIN NUME 1 Y -0.1 Z -0.2 NUME 2 Y 0 Z -0.2 NUME 3 Y 0.1 Z -0.2 FIN_POIN\n"
    "    FIN_FERR\n"
    "  FIN_CONT\n"
    "FIN_SECT\n";

inline constexpr std::string_view kServ = "EXPLOITATION_SERVICE";

// Opens both notes in memory as a run does (numbered titles, a dynamic
// summary, in French); the text and HTML channels.
inline std::pair<StringChannel*, StringChannel*> ouvrir_notes_du_calcul() {
  reset_note_writer();
  StringChannel* txt = &units().open_string(UNIT_TEXT_NOTE);
  StringChannel* html = &units().open_string(UNIT_HTML_NOTE);
  UTL_02_INITIALISER({.unite_txt = UNIT_TEXT_NOTE,
                      .unite_html = UNIT_HTML_NOTE,
                      .code_logiciel = 5,
                      .numerotation_titres = true,
                      .sommaire_statique = false,
                      .sommaire_dynamique = true,
                      .niveau_max_sommaire = 10,
                      .langue = "fr"});
  return {txt, html};
}

// A fresh run with the materials and the sections given read, the engine in
// print-and-stop mode and both notes open in memory (numbered titles and a
// summary, as in a run).
class ChecksRun : public MaterialsRun {
 public:
  explicit ChecksRun(const std::string& sections) : MaterialsRun(prepare() + sections + "FIN_\n") {
    register_sections_blocks();
    EXPECT_FALSE(blocks()) << console();
    lu_ = error_file().size();
    SC2_ERR_AFFICHER_ERREUR_ET_ARRETER();
    std::tie(txt_, html_) = ouvrir_notes_du_calcul();
  }
  ~ChecksRun() { reset_note_writer(); }
  ChecksRun(const ChecksRun&) = delete;
  ChecksRun& operator=(const ChecksRun&) = delete;

  // Prepares the section with its cables under ELU_DURABLE of the service
  // situation, the load frame given; its engine number.
  std::int32_t preparer(const std::string& nom, double y0 = 0.0, double z0 = 0.0, double angle = 0.0) {
    bool erreur = false;
    const std::optional<SectionCalculation> calcul = prepare_section_calculation(
        nom, kServ, "ELU_DURABLE", true, "Justification impossible", erreur, std::array<double, 3>{y0, z0, angle});
    EXPECT_FALSE(erreur) << erreurs();
    return calcul ? calcul->section_number : 0;
  }

  // The engine limit-state number of the material's law.
  static std::int32_t etat(const std::string& materiau, std::string_view etat_limite,
                           std::string_view situation = kServ) {
    return KVO_GET_NO_ETAT_LIMITE_SC2_MATERIAU(materiau, situation, etat_limite);
  }

  // What the error file received after the data was read.
  std::string erreurs() const { return error_file().substr(lu_); }

  const std::string& txt() const { return txt_->text(); }
  const std::string& html() const { return html_->text(); }
  void effacer() {
    txt_->clear();
    html_->clear();
  }
  // Whether the bullet levels are all closed.
  static bool puces_fermees() {
    return note_writer().GLB_Tiret == "  " && note_writer().GLB_Espace_Puce == 0;
  }

 private:
  static std::string prepare() {
    reset_all();
    return kMateriauxVerifications;
  }
  StringChannel* txt_ = nullptr;
  StringChannel* html_ = nullptr;
  std::size_t lu_ = 0;
};

// The lines of a note without their leading and trailing blanks, empty lines
// left out.
inline std::vector<std::string> lignes_note(const std::string& note) {
  std::vector<std::string> out;
  std::istringstream in(note);
  for (std::string l; std::getline(in, l);) {
    const std::string_view t = text::trim(l);
    if (!t.empty()) out.emplace_back(t);
  }
  return out;
}

// The bullet items of the text note, in order: each line that holds, after
// its indentation, a bullet mark ("-", "*", ">" or ".") and a blank, without
// its indentation and mark; trailing blanks are not written by the note.
inline std::vector<std::string> puces(const std::string& txt) {
  std::vector<std::string> out;
  std::istringstream in(txt);
  for (std::string l; std::getline(in, l);) {
    const std::string_view t = text::trim_left(l);
    if (t.size() >= 2 && t[1] == ' ' && std::string_view("-*>.").find(t[0]) != std::string_view::npos)
      out.emplace_back(t.substr(2));
  }
  return out;
}

// The value that follows the label in the first bullet that begins with it.
inline std::string apres(const std::vector<std::string>& items, const std::string& libelle) {
  for (const std::string& item : items)
    if (item.rfind(libelle, 0) == 0) return item.substr(libelle.size());
  ADD_FAILURE() << "no bullet " << libelle;
  return "0";
}

// Whether the console holds the line: a blank, then the text.
inline bool ligne_console(const CapturedRun& run, const std::string& ligne) {
  return contient_ligne(run.console(), " " + ligne);
}

// Whether the text holds the pieces in this order.
inline bool dans_l_ordre(const std::string& texte, const std::vector<std::string>& pieces) {
  std::size_t debut = 0;
  for (const std::string& p : pieces) {
    const std::size_t trouve = texte.find(p, debut);
    if (trouve == std::string::npos) return false;
    debut = trouve + p.size();
  }
  return true;
}

// The number of times the piece occurs in the text.
inline std::size_t occurrences(const std::string& texte, const std::string& piece) {
  std::size_t n = 0;
  for (std::size_t p = texte.find(piece); p != std::string::npos; p = texte.find(piece, p + piece.size())) ++n;
  return n;
}

// The fields of a line of a text table: the pieces between runs of two
// blanks or more (no cell of these tables holds two blanks in a row).
inline std::vector<std::string> champs(std::string_view ligne) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < ligne.size()) {
    while (i < ligne.size() && ligne[i] == ' ') ++i;
    if (i >= ligne.size()) break;
    std::size_t fin = ligne.find("  ", i);
    if (fin == std::string_view::npos) fin = ligne.size();
    out.emplace_back(text::trim_right(ligne.substr(i, fin - i)));
    i = fin;
  }
  return out;
}

// The rows of the text note's tables that have the number of cells given, in
// order (header rows included).
inline std::vector<std::vector<std::string>> lignes_tableaux(const std::string& txt, std::size_t colonnes) {
  std::vector<std::vector<std::string>> out;
  std::istringstream in(txt);
  for (std::string l; std::getline(in, l);) {
    std::vector<std::string> c = champs(l);
    if (c.size() == colonnes) out.push_back(std::move(c));
  }
  return out;
}

// A number printed in the note.
inline double nombre(const std::string& texte) { return std::stod(texte); }

}  // namespace kvo::testing
