// Test support for the design: materials, sections and sets of loadings read
// by the real decoders, the engine in print-and-stop mode as in a run, both
// notes in memory, and a DIME block read from what follows in the data.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/calculation_record.h"
#include "checks/checks_test_support.h"
#include "core/simple_records.h"
#include "core/stop.h"
#include "sections/section_queries.h"
#include "dimensioning/dime_block.h"
#include "dimensioning/dimensioning_context.h"
#include "loadings/loading_sets.h"
#include "protocol/protocol_context.h"
#include "protocol/results_summary.h"
#include "report/note_bullets.h"

namespace kvo::testing {

// The materials of the design cases: C30 (fcd 20) and B500 (fyd 500/1.15f,
// horizontal plateau), a prestressed C30 and a T15 strand.
inline const char* const kMateriauxDime =
    "MATE BETO C30 TITR 'C30/37' FCK 30 PREC NON FATI TOUS NON FIN_MATE\n"
    "MATE ACIE B500 TITR 'B500' FYK 500 FIN_MATE\n"
    "MATE BETO CP30 TITR 'C30/37 precontraint' FCK 30 PREC OUI FIN_MATE\n"
    "MATE PREC T15 TITR 'T15S' FP01 1640 FPK 1860 FIN_MATE\n";

// The beam 0.3 x 0.5 of C30 with three designable HA25 at z = -0.2.
inline std::string poutre(const std::string& ferraillage_en_plus = "", const std::string& dime = "DIME OUI") {
  return "SECT POUTRE TITR 'Poutre 30x50'\n"
         " CONT BETON TITR 'Beton' MATE C30 RECT HAUT 0.5 LARG 0.3 FIN_RECT\n"
         "  FERR INF TITR 'Aciers' MATE B500 DIAM 25 " + dime + "\n"
         "   POIN NUME 1 Y -0.1 Z -0.2 NUME 2 Y 0.0 Z -0.2 NUME 3 Y 0.1 Z -0.2 FIN_POIN\n"
         "  FIN_FERR\n" + ferraillage_en_plus +
         " FIN_CONT\n"
         "FIN_SECT\n";
}

// A set of one ELU entry with one given effort on the section.
inline std::string flexion(const std::string& nom, const std::string& section, const std::string& effort,
                           const std::string& prec = "") {
  return "SOLL " + nom + " SECT " + section + " TITR 'Flexion' REPE GEOM " + prec +
         "ETAT ELU DURA SITU SERV POND\n"
         " EFFO G TITR 'M' " + effort + " FIN_EFFO FIN_ETAT FIN_SOLL\n";
}

// A fresh run fed the blocks given, read up to the keyword DIME; the rest
// of the data is the DIME block, read by dime().
class DimeRun : public MaterialsRun {
 public:
  explicit DimeRun(const std::string& blocs) : MaterialsRun(prepare() + blocs) {
    register_sections_blocks();
    register_loadings_blocks();
    EXPECT_FALSE(lire_jusqu_a_dime()) << console();
    lu_ = error_file().size();
    console_lu_ = console().size();
    SC2_ERR_AFFICHER_ERREUR_ET_ARRETER();
    std::tie(txt_, html_) = ouvrir_notes_du_calcul();
    KVO_RECAPITULATIF_INITIALISER(recapitulatif);
  }
  ~DimeRun() { reset_note_writer(); }
  DimeRun(const DimeRun&) = delete;
  DimeRun& operator=(const DimeRun&) = delete;

  // Reads the DIME block; returns the run-wide flag.
  bool dime() {
    bool erreur = false;
    KVO_TRAITER_DIMENSIONNEMENT(recapitulatif, erreur);
    return erreur;
  }

  // The section activated with its designable zones declared, and the
  // three work vectors created empty, as a pass finds them; its engine
  // number.
  static std::int32_t preparer(const std::string& nom) {
    KVO_ACTIVER_SECTION(nom);
    KVO_DECLARER_ACIERS_PASSIFS_DIMENSIONNABLES_SECTION(nom);
    DimensioningContext& d = dimensioning();
    VECTOR_CREER(d.Rem_zone_dim_toutes_sollicitations, NOM_REM_TOUTES, KVO_DOUBLE{});
    VECTOR_CREER(d.Rem_zone_dim_sollicitation_ite_courante, NOM_REM_COURANTE, KVO_DOUBLE{});
    VECTOR_CREER(d.Rem_zone_dim_sollicitation_ite_precedente, NOM_REM_PRECEDENTE, KVO_DOUBLE{});
    return KVO_GET_NUMERO_SC2_SECTION(nom);
  }
  // Whether the bullet levels are all closed.
  static bool puces_fermees() { return ChecksRun::puces_fermees(); }
  // The console written after the data was read.
  std::string console_apres() const { return console().substr(console_lu_); }

  // The command-error lines written after the data was read.
  std::vector<std::string> erreurs() const { return erreurs_commande(error_file().substr(lu_)); }
  const std::string& txt() const { return txt_->text(); }
  std::vector<std::string> puces_txt() const { return puces(txt_->text()); }

  // The summary's request nodes: kind, set, indicator.
  std::vector<std::string> demandes() {
    std::vector<std::string> out;
    for (std::int32_t t = 1; t <= VECTOR_NOMBRE(recapitulatif.m_les_titres); ++t) {
      KVO_RECAPITULATIF_TITRE& titre = KVO_PT_RE_TITRE(*recapitulatif.m_les_titres.element(t));
      for (std::int32_t s = 1; s <= VECTOR_NOMBRE(titre.m_les_sollicitations); ++s) {
        const KVO_RECAPITULATIF_SOLLICITATION& d = KVO_PT_RE_SOLLICITATION(*titre.m_les_sollicitations.element(s));
        out.push_back(std::string(text::trim(d.m_type_demande)) + "|" +
                      std::string(text::trim(d.m_nom_sollicitations)) + "|" + std::to_string(d.m_non_justifie));
      }
    }
    return out;
  }

  KVO_RECAPITULATIF recapitulatif;

 private:
  static std::string prepare() {
    reset_all();
    return kMateriauxDime;
  }
  bool lire_jusqu_a_dime() {
    bool erreur = false;
    KVO_RECAPITULATIF r;
    BlockRun run{r};
    std::string mot;
    for (;;) {
      AND_LIRE_DEB_NOM(mot, 4, erreur);
      if (erreur || same_keyword(mot, "DIME") || same_keyword(mot, "FIN_")) return erreur;
      find_block_routine(mot)(run, erreur);
      if (erreur) return erreur;
    }
  }
  StringChannel* txt_ = nullptr;
  StringChannel* html_ = nullptr;
  std::size_t lu_ = 0;
  std::size_t console_lu_ = 0;
};

// Whether the list holds the text.
inline bool contient(const std::vector<std::string>& liste, const std::string& texte) {
  for (const std::string& l : liste)
    if (l == texte) return true;
  return false;
}

// The record of a set as a DIME block hands it to its pass: the bonding
// given, the mode of the return to state zero as the run has it.
inline CalculEntree jeu_dime(const std::string& section, const std::string& sollicitations,
                             LiaisonCables liaison = LiaisonCables::Ponderation) {
  OptionsCalcul options;
  options.liaison = liaison;
  options.mode_retour = protocol().GLO_MODE_RETOUR_ETAT_0;
  return calcul_jeu(section, sollicitations, options, Demande::Dimensionnement);
}

}  // namespace kvo::testing
