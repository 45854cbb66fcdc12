// The MATE CHAR block, its SITU sub-blocks, the default situations made at
// FIN_MATE, the situations' coefficients and their laws through
// steel_laws.h.
#include "materials/structural_steel.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/command_errors.h"
#include "core/element_records.h"
#include "core/not_given.h"
#include "core/text.h"
#include "input/data_bounds.h"
#include "input/typed_reads.h"
#include "materials/material.h"
#include "materials/situation_codes.h"
#include "materials/situation_reading.h"
#include "materials/steel_laws.h"
#include "protocol/block_words.h"

namespace kvo {

namespace {

// Reads a structural steel from its keyword block and turns each of its situations into
// stress-strain laws in the section engine. The material loop stores fy and fu, hands each SITU to
// the situation reader, and at the end word has the situations nobody wrote created by default. In
// a situation, the situation word fills the coefficients from fy and fu, written parameters then
// replace some of them, and the laws are built last from whatever the fields hold. One error flag
// runs through all steps: once it is set, the loops stop and no further law is created.
constexpr std::int32_t kNonDonneCharpente = HUGE_NON_RENSEIGNE<std::int32_t>;
constexpr double kNonDonneReelCharpente = HUGE_NON_RENSEIGNE<double>;
constexpr std::string_view kTypeIncorrectCharpente = " Kvo_Pt_Situation_acier_charpente : Type incorrect";

// The laws of a complete situation: mechanical and serviceability (not for
// the accidental and seismic situations), then ultimate.
void creer_lois_charpente(KVO_SITUATION_ACIER_CHARPENTE& s, bool& erreur) {
  const std::int32_t code = s.GET_TYPE_SITUATION_PROJET();
  if (code != ACCIDENT && code != SEISME) s.KVO_CREER_LOIS_ACIER_CHARPENTE_ELS_EC(erreur);
  // A refused serviceability law also keeps the ultimate laws from being created.
  if (erreur) return;
  s.KVO_CREER_LOIS_ACIER_CHARPENTE_ELU_EC(erreur);
}

// ---- SITU sub-block ------------------------------------------------------

enum SlotCharpente { kParfRuptCharpente = kSlotsAcier, kSlotsCharpente };

// What one SITU block has written so far, kept for a single DECODER call. The situation's own
// fields cannot tell a written value from a default, as the situation word fills them all; the
// slots in para can, and the checks at FIN_SITU rely on that.
struct EtatSituationCharpente {
  std::string titre = texte_non_renseigne(LONGUEUR_TITRE);
  std::int32_t rang_mot_clef = 0;
  std::int32_t elu = kNonDonneCharpente;
  std::array<double, kSlotsCharpente> para{};

  // The braces on para leave zeros, and zero would count as a written value, so each slot must be
  // set to the not-given mark.
  EtatSituationCharpente() { para.fill(kNonDonneReelCharpente); }
  bool donne(int slot) const { return EST_RENSEIGNE_DOUBLE(para[static_cast<std::size_t>(slot)]); }
};

// The rows keep pointers into e.para and references into s, so both must outlive the returned
// table.
std::vector<ParameterRow> parametres_charpente(KVO_SITUATION_ACIER_CHARPENTE& s, EtatSituationCharpente& e) {
  std::vector<ParameterRow> lignes = lignes_acier(s, s.MATERIAU().FY, e.para.data());
  // The row's function runs after this one has returned. That works because champ names a member
  // of s, not a local variable.
  double& champ = s.EPSILON_RUPTURE_PP_ELU;
  lignes.push_back({"DEFO_ELU _PARF_RUPT", "DEFO_ELU _PARF_RUPT", kParfRuptCharpente, &e.para[kParfRuptCharpente], {},
                    [&champ](double v, bool&) { champ = v; }});
  return lignes;
}

void lire_mot_situation_charpente(KVO_SITUATION_ACIER_CHARPENTE& s, const EtatSituationCharpente& e, std::string_view mot,
                        bool& erreur) {
  const std::int32_t code =
      accepter_mot_situation(mot, e.rang_mot_clef, s.GET_TYPE_SITUATION_PROJET(), s.MATERIAU(), erreur);
  if (erreur) return;
  s.SET_TYPE_SITUATION_PROJET(code);
  // Overwrites all twelve coefficients with their defaults, so a parameter stored before this
  // point would be lost. Values written after the situation word replace the defaults one by one.
  s.KVO_AFFECTATION_COEFFICIENTS_CHARPENTE_EC();
  s.SET_LABEL_SITUATION(KVO_CONVERSION_EN_LABEL_SITUATION(code));
}

void fin_situation_charpente(KVO_SITUATION_ACIER_CHARPENTE& s, const EtatSituationCharpente& e, bool& erreur) {
  KVO_CONTROLE_MOT_FIN("FIN_SITU");
  // Tests the slots, not the fields, since EPSILON_RUPTURE_PP_ELU has a default in any case. With
  // TYPE_LOI_ELU left at 2 (bilinear), a written DEFO_ELU _PARF_RUPT is refused here, while the
  // untouched default passes.
  KVO_ASSERT_COMMANDE(!((e.donne(kParfRuptCharpente) || e.donne(kParfPart)) && s.TYPE_LOI_ELU != kLoiPlastique),
                      " incompatibilite avec le type de loi ELU  :  BILINEAIRE", erreur);
  KVO_ASSERT_COMMANDE(!((e.donne(kBiliRupt) || e.donne(kBiliPart)) && s.TYPE_LOI_ELU != kLoiBilineaire),
                      "incompatibilite avec le type de loi ELU  : PARFAITE", erreur);
  // An unset code would pass for an ordinary situation in creer_lois_charpente, which only singles
  // out ACCIDENT and SEISME.
  KVO_ASSERT_COMMANDE(EST_RENSEIGNE_INTEGER(s.GET_TYPE_SITUATION_PROJET()),
                      "La Situation de projet doit etre renseignee", erreur);
  KVO_ASSERT_RENSEIGNE_CHAINE(e.titre, "Titre", erreur);
  if (erreur) return;
  // Comes last because the laws are built from the fields as they stand now; a later change to a
  // field would not reach them.
  creer_lois_charpente(s, erreur);
}

// ---- MATE block ----------------------------------------------------------

// FY or FU: once, positive, and fy not above fu once both are known. The
// value is stored before it is checked.
void lire_resistance_charpente(std::string_view mot_clef, double& valeur, const KVO_MATERIAU_ACIER_CHARPENTE& m,
                     std::string_view message, bool& erreur) {
  // The not-given mark in valeur doubles as the sign that the keyword has not been read yet.
  KVO_NON_REPETITION_DOUBLE(mot_clef, valeur, erreur);
  if (erreur) return;
  const bool lue = AND_LIRE_REEL_D(valeur, Grandeur::contrainte, mot_clef, erreur, [&](double v, bool& e) {
    const Ecart ecart = ecart_plage(v, Champ::resistance_acier);
    if (ecart == Ecart::sous)
      KVO_ERREUR_COMMANDE(message, e);
    else if (ecart == Ecart::au_dessus)
      KVO_ERREUR_COMMANDE(" Attribut " + std::string(mot_clef) + " incorrect : > 20000", e);
  });
  if (!lue) return;
  // valeur is a member of m, so the value just read takes part in the comparison. The first
  // strength read passes unchecked and the second triggers the test, in either order: FY 355 with
  // FU 300 is refused, FU 355 is accepted.
  if (EST_RENSEIGNE_DOUBLE(m.FY) && EST_RENSEIGNE_DOUBLE(m.FU) && m.FU < m.FY)
    KVO_ASSERT_COMMANDE(false, " Fy > Fu ", erreur);
}

void fin_bloc_charpente(KVO_MATERIAU_ACIER_CHARPENTE& m, const std::string& titre, bool& erreur) {
  KVO_CONTROLE_MOT_FIN("FIN_MATE");
  KVO_ASSERT_RENSEIGNE_CHAINE(titre, "Titre", erreur);
  KVO_ASSERT_RENSEIGNE_DOUBLE(m.FY, "Fy", erreur);
  KVO_ASSERT_RENSEIGNE_DOUBLE(m.FU, "Fu", erreur);
  // The default situations divide FU by FY, so they must not be built while either still holds its
  // not-given mark.
  if (erreur) return;
  creer_situations_manquantes(m, &KVO_MATERIAU_ACIER_CHARPENTE::KVO_CREER_SITUATION_ACIER_CHARPENTE, erreur);
}

}  // namespace

void KVO_MATERIAU_ACIER_CHARPENTE::DECODER(bool& erreur) {
  std::string titre = texte_non_renseigne(LONGUEUR_TITRE);
  while (!erreur) {
    const std::string mot = lire_mot_clef(erreur);
    if (erreur) return;
    if (same_keyword(mot, "TITR")) {
      if (lire_titre_unique(titre, erreur)) SET_TITRE_MATERIAU(titre);
    } else if (same_keyword(mot, "FY")) {
      lire_resistance_charpente("FY", FY, *this, " Attribut FY incorrect : <=0", erreur);
    } else if (same_keyword(mot, "FU")) {
      lire_resistance_charpente("FU", FU, *this, " Attribut FU incorrect : <=0", erreur);
    } else if (same_keyword(mot, "SITU")) {
      // The situation word computes the coefficients from FY and FU inside the sub-block, and
      // nothing recomputes them afterwards. Both strengths must therefore be known here, and the
      // ban on repetition keeps them from changing later.
      KVO_ASSERT_COMMANDE(EST_RENSEIGNE_DOUBLE(FY), "FY doit etre renseigne avant l option Situation", erreur);
      KVO_ASSERT_COMMANDE(EST_RENSEIGNE_DOUBLE(FU), "FU doit etre renseigne avant l option Situation", erreur);
      // The title is passed as read so far; TITR may still follow the situations, as it is only
      // required at FIN_MATE.
      if (!erreur) decoder_situation<KVO_SITUATION_ACIER_CHARPENTE>(*this, titre, kTypeIncorrectCharpente, erreur);
    } else if (same_keyword(mot, "FIN_")) {
      fin_bloc_charpente(*this, titre, erreur);
      return;
    } else {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
    }
  }
}

void KVO_SITUATION_ACIER_CHARPENTE::DECODER(bool& erreur) {
  // Declared before the parameter table, whose rows point into it, so that it is destroyed after
  // them.
  EtatSituationCharpente e;
  // Compatibility with the law shape is checked at FIN_SITU.
  ParameterLists lignes(parametres_charpente(*this, e), kSlotsCharpente, [](std::string_view, std::string_view, bool&) {});
  // The shared reader calls back for the situation word and for the end word; the last function
  // declines any word it is offered.
  lire_situation_acier(
      *this, e, lignes, [&](std::string_view mot) { lire_mot_situation_charpente(*this, e, mot, erreur); },
      [&] { fin_situation_charpente(*this, e, erreur); }, [](std::string_view) { return false; }, erreur);
}

// Uses the same coefficients and law creation as a written SITU block, but with no written values
// to check against the law type. The laws read the coefficients, so these have to be filled first.
void KVO_MATERIAU_ACIER_CHARPENTE::KVO_CREER_SITUATION_ACIER_CHARPENTE(std::int32_t code, bool& erreur) {
  creer_situation_defaut<KVO_SITUATION_ACIER_CHARPENTE>(
      *this, code, kTypeIncorrectCharpente, &KVO_SITUATION_ACIER_CHARPENTE::KVO_AFFECTATION_COEFFICIENTS_CHARPENTE_EC,
      &creer_lois_charpente, erreur);
}

void KVO_SITUATION_ACIER_CHARPENTE::KVO_AFFECTATION_COEFFICIENTS_CHARPENTE_EC() {
  const KVO_MATERIAU_ACIER_CHARPENTE& m = MATERIAU();
  // All six serviceability limits start at fy, in tension and compression alike.
  SIGMA_LIM_TRACTION_ELS_CAR = SIGMA_LIM_COMPRESSION_ELS_CAR = m.FY;
  SIGMA_LIM_TRACTION_ELS_QP = SIGMA_LIM_COMPRESSION_ELS_QP = m.FY;
  SIGMA_LIM_TRACTION_ELS_FRE = SIGMA_LIM_COMPRESSION_ELS_FRE = m.FY;
  COEFFICIENT_PARTIEL_ELU = 1.0;
  MODULE_ELASTICITE = 210000.0;
  // Needs a nonzero FY, which the range check on reading ensures. For FY = 355 and FU = 510 the
  // ratio is about 1.437.
  COEFFICIENT_CONTRAINTE_ULT_BIL_ELU = m.FU / m.FY;
  COEFFICIENT_DEFORMATION_ADM_BIL_ELU = 1.0;
  // Fifteen times the yield strain fy / E, so MODULE_ELASTICITE must be set above. For FY = 355:
  // 15 x 355 / 210000 = 0.02536.
  EPSILON_RUPTURE_BIL_ELU = 15.0 * m.FY / MODULE_ELASTICITE;
  // Starts equal to the bilinear strain but is a separate field, so DEFO_ELU _PARF_RUPT changes
  // this one alone.
  EPSILON_RUPTURE_PP_ELU = 15.0 * m.FY / MODULE_ELASTICITE;
}

// ---- Laws: thin members over the steels' component -------------------------

namespace {

// Gathers the current field values afresh at each call, so a law always reflects the coefficients
// at the moment it is created.
SteelLaws lois_charpente(KVO_SITUATION_ACIER_CHARPENTE& s) {
  SteelLawValues v = valeurs_acier(s, s.MATERIAU().FY);
  v.epsilon_rupture_pp = s.EPSILON_RUPTURE_PP_ELU;
  // This steel has no stresses of its own to give for the near-plastic law, so both are explicitly
  // marked as not given.
  v.traction_pp = v.compression_pp = kNonDonneReelCharpente;
  v.compression = true;
  return SteelLaws(membre_acier_charpente(), s, v);
}

}  // namespace

void KVO_SITUATION_ACIER_CHARPENTE::KVO_CREER_LOIS_ACIER_CHARPENTE_ELU_EC(bool& erreur) {
  lois_charpente(*this).lois_elu(erreur);
}
void KVO_SITUATION_ACIER_CHARPENTE::KVO_CREER_LOIS_ACIER_CHARPENTE_ELS_EC(bool& erreur) {
  lois_charpente(*this).lois_els(erreur);
}
// n is the numero_materiau of the declaration and is passed on unchanged, as in the three members
// below.
void KVO_SITUATION_ACIER_CHARPENTE::KVO_CREER_LOIS_ACIER_CHARPENTE_BILINEAIRES_EC_ELU(std::int32_t n, bool& erreur) {
  lois_charpente(*this).lois_bilineaires_elu(n, erreur);
}
void KVO_SITUATION_ACIER_CHARPENTE::KVO_CREER_LOIS_ACIER_CHARPENTE_PLASTIQUE_PARFAIT_EC_ELU(std::int32_t n,
                                                                                       bool& erreur) {
  lois_charpente(*this).lois_plastique_parfait_elu(n, erreur);
}
void KVO_SITUATION_ACIER_CHARPENTE::KVO_CREER_LOIS_ACIER_CHARPENTE_LINEAIRES_EC_ELS(std::int32_t n, bool& erreur) {
  lois_charpente(*this).lois_lineaires_els(n, erreur);
}
void KVO_SITUATION_ACIER_CHARPENTE::KVO_CREER_LOIS_ACIER_CHARPENTE_BILINEAIRES_EC_ELS(std::int32_t n, bool& erreur) {
  lois_charpente(*this).lois_bilineaires_els(n, erreur);
}

// ---- Records -------------------------------------------------------------

KVO_MATERIAU_ACIER_CHARPENTE& KVO_SITUATION_ACIER_CHARPENTE::MATERIAU() const {
  // The cast gives null both when no material is attached and when it is of another kind; the
  // assertion catches either before the dereference.
  auto* materiau = dynamic_cast<KVO_MATERIAU_ACIER_CHARPENTE*>(material());
  KVO_ASSERT(materiau != nullptr, " Kvo_Situation_acier_charpente : materiau non defini");
  return *materiau;
}

// Changes made through the reference alter the stored element itself, and the reference is valid
// only as long as that element exists.
KVO_SITUATION_ACIER_CHARPENTE& KVO_PT_SITUATION_ACIER_CHARPENTE(UEF_VECTOR_ELEMENT& element) {
  return records::typed_reference<KVO_SITUATION_ACIER_CHARPENTE>(element, kTypeIncorrectCharpente);
}

}  // namespace kvo
