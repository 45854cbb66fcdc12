// Test support for the justifications: the materials and the beam of the
// checks (B30 with fcd 17, HA500; POUTRE, 0.30 x 0.50 with three bars of
// 25 mm at z = -0.2) read with the SOLL and JUST blocks that follow them by
// the real decoders and engine, both notes in memory, the drawings in a
// folder of the test, and the run's results summary.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/checks_blocks.h"
#include "checks/checks_test_support.h"
#include "loadings/loading_sets.h"
#include "materials/materials_test_support.h"
#include "materials/note_support.h"
#include "protocol/block_table.h"
#include "protocol/block_words.h"
#include "protocol/results_summary.h"
#include "sections/section.h"

namespace kvo::testing {

// A fresh run fed the materials and sections (by default those of the
// checks and the beam) and the blocks given; blocks()
// reads them up to FIN_ or the first error, with the run's summary.
class JustificationRun : public MaterialsRun {
 public:
  JustificationRun(const std::string& blocs, const std::filesystem::path& dossier_svg,
                   const std::string& donnees = std::string(kMateriauxVerifications) + kPoutre)
      : MaterialsRun(prepare() + donnees + blocs + "FIN_\n") {
    register_sections_blocks();
    register_loadings_blocks();
    register_checks_blocks();
    notes = ouvrir_notes(dossier_svg);
    KVO_RECAPITULATIF_INITIALISER(recapitulatif);
  }
  ~JustificationRun() { KVO_FINALISER_RECAPITULATIF(recapitulatif); }
  JustificationRun(const JustificationRun&) = delete;
  JustificationRun& operator=(const JustificationRun&) = delete;

  // The block loop: each block by its routine until FIN_ or the first error;
  // returns the error flag.
  bool blocks() {
    bool erreur = false;
    BlockRun run{recapitulatif};
    std::string mot;
    for (;;) {
      AND_LIRE_DEB_NOM(mot, 4, erreur);
      if (erreur || same_keyword(mot, "FIN_")) return erreur;
      find_block_routine(mot)(run, erreur);
      if (erreur) return erreur;
    }
  }

  const std::string& txt() const { return notes.txt->text(); }
  const std::string& html() const { return notes.html->text(); }

  KVO_RECAPITULATIF recapitulatif;
  NotesEnMemoire notes;

 private:
  static std::string prepare() {
    reset_all();
    return {};
  }
};

// The efforts recorded under the limit-state node e (from 1) of request r
// of the last title, phase p when the node is phased (0: not phased).
inline std::vector<KVO_RECAPITULATIF_EFFORT>& efforts_recapitules(KVO_RECAPITULATIF& recapitulatif, std::int32_t r, std::int32_t e,
                                       std::int32_t p = 0) {
  KVO_RECAPITULATIF_TITRE& titre =
      KVO_PT_RE_TITRE(*recapitulatif.m_les_titres.element(VECTOR_NOMBRE(recapitulatif.m_les_titres)));
  KVO_RECAPITULATIF_ETAT_LIMITE& etat = KVO_PT_RE_ETAT_LIMITE(
      *KVO_PT_RE_SOLLICITATION(*titre.m_les_sollicitations.element(r)).m_les_etats_limites.element(e));
  if (p == 0) return etat.m_les_efforts;
  return KVO_PT_RE_PHASE(*etat.m_les_phases.element(p)).m_les_efforts;
}

// The marks of the efforts of a summary list, in order.
inline std::vector<std::int32_t> marques(const std::vector<KVO_RECAPITULATIF_EFFORT>& efforts) {
  std::vector<std::int32_t> out;
  for (const KVO_RECAPITULATIF_EFFORT& effort : efforts) out.push_back(effort.m_non_justifie);
  return out;
}

}  // namespace kvo::testing
