// Test support: a small material kind built on the framework the way the
// real kinds are, and a reader fed MATE and EDIT blocks.
//
// The test kind reads "SITU <code>" items up to FIN_MATE; each item appends a
// situation of that code, with the material's identity, its label and the
// limit state ELU_DURABLE, then checks the situations for repeats. Its
// listing records the material's name in listed_names().
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/limit_state.h"
#include "core/run_context.h"
#include "core/text.h"
#include "input/reader_fixture.h"
#include "input/typed_reads.h"
#include "materials/material.h"
#include "materials/material_registry.h"
#include "materials/materials_context.h"
#include "materials/situation_codes.h"
#include "protocol/block_table.h"
#include "protocol/block_words.h"
#include "protocol/results_summary.h"

namespace kvo::testing {

// Names written by the test kind's listing, in order.
inline std::vector<std::string>& listed_names() {
  static std::vector<std::string> names;
  return names;
}

class TestSituation : public ClonableElement<TestSituation, KVO_SITUATION_MATERIAU> {
 public:
  void DECODER(bool& /*erreur*/) override {}
  void EDITER() override {}
};

class OtherSituation : public ClonableElement<OtherSituation, KVO_SITUATION_MATERIAU> {
 public:
  void DECODER(bool& /*erreur*/) override {}
  void EDITER() override {}
};

class TestMaterial : public ClonableElement<TestMaterial, KVO_MATERIAU> {
 public:
  void DECODER(bool& erreur) override {
    std::string mot;
    for (;;) {
      AND_LIRE_DEB_NOM(mot, 4, erreur);
      if (erreur) return;
      if (same_keyword(mot, "FIN_")) {
        KVO_CONTROLE_MOT_FIN("FIN_MATE");
        return;
      }
      if (!same_keyword(mot, "SITU")) {
        KVO_ATTRIBUT_INCORRECT(mot, erreur);
        return;
      }
      std::int32_t code = 0;
      AND_LIRE_ENTIER(code, erreur);
      if (erreur) return;
      add_situation(code);
      CONTROLE_SITUATIONS_MATERIAU(erreur);
      if (erreur) return;
    }
  }
  void EDITER() override {
    listed_names().push_back(std::string(text::trim_right(GET_NOM_MATERIAU())));
  }

  // Appends a situation of the code as the kinds do, with ELU_DURABLE.
  KVO_SITUATION_MATERIAU& add_situation(std::int32_t code) {
    AJOUTER_SITUATION_MATERIAU(TestSituation{});
    KVO_SITUATION_MATERIAU& s = POINTER_SITUATION_MATERIAU_DERNIER();
    s.SET_TITRE_MATERIAU(GET_TITRE_MATERIAU());
    s.SET_NOM_MATERIAU(GET_NOM_MATERIAU());
    s.SET_NUMERO_MATERIAU_SC2(GET_NUMERO_MATERIAU_SC2());
    s.SET_NUMERO_ORDRE_SITUATION(VECTOR_NOMBRE(m_les_situations));
    s.SET_TYPE_SITUATION_PROJET(code);
    s.SET_LABEL_SITUATION(KVO_CONVERSION_EN_LABEL_SITUATION(code));
    std::int32_t numero = 0;
    s.AJOUTER_ETAT_LIMITE(numero, "ELU_DURABLE");
    return s;
  }
};

inline std::unique_ptr<KVO_MATERIAU> make_test_material() {
  return std::make_unique<TestMaterial>();
}
inline std::unique_ptr<KVO_SITUATION_MATERIAU> make_test_situation() {
  return std::make_unique<TestSituation>();
}

// Two test kinds, ESSA (code 5) and ESSB (code 6), after the real ones.
inline void add_test_kinds() {
  materials().kinds.push_back(
      {"ESSA", MATERIAU_GENERIQUE, &make_test_material, &make_test_situation});
  materials().kinds.push_back({"ESSB", ACIER_CHARPENTE, &make_test_material, &make_test_situation});
}

// The lines of a console or error file from the first command error on,
// without trailing blanks (the reader's echo of the data lines comes
// before).
inline std::vector<std::string> erreurs_commande(const std::string& texte) {
  std::vector<std::string> out;
  bool dedans = false;
  for (const std::string& l : lignes(texte)) {
    const std::string ligne = sans_blancs_finaux(l);
    dedans = dedans || ligne == " Erreur de commande :";
    if (dedans) out.push_back(ligne);
  }
  return out;
}

// A reader fed a data text of blocks, with the test kinds and the materials'
// routines in the block table.
class MaterialsRun : public ReaderRun {
 public:
  explicit MaterialsRun(const std::string& donnees) : ReaderRun(donnees) {
    listed_names().clear();
    add_test_kinds();
    register_materials_blocks();
  }

  // Reads blocks as the block loop does (EDIT with its object word, FIN_ ends)
  // until the end of the data or the first error; returns the error flag.
  bool blocks() {
    bool erreur = false;
    KVO_RECAPITULATIF recapitulatif;
    BlockRun run{recapitulatif};
    std::string mot;
    for (;;) {
      AND_LIRE_DEB_NOM(mot, 4, erreur);
      if (erreur || same_keyword(mot, "FIN_")) return erreur;
      if (same_keyword(mot, "EDIT")) {
        AND_LIRE_DEB_NOM(mot, 4, erreur);
        if (erreur) return erreur;
        find_edit_routine(mot)(run, erreur);
      } else {
        find_block_routine(mot)(run, erreur);
      }
      if (erreur) return erreur;
    }
  }
};

// Reads the data (MATE and EDIT blocks) in a fresh run; they must be taken
// without error. The reading ends at the data's own FIN_, or at the one
// added after it.
inline void lire_materiaux(const std::string& donnees) {
  reset_all();
  MaterialsRun run(donnees + "FIN_\n");
  ASSERT_FALSE(run.blocks()) << donnees << run.console();
}

}  // namespace kvo::testing
