// The MATE PREC block, its SITU sub-blocks, the default situations made at
// FIN_MATE, the situations' coefficients and their laws through
// steel_laws.h.
#include "materials/prestressing_steel.h"

#include <algorithm>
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

constexpr std::int32_t kNonDonnePrecontrainte = HUGE_NON_RENSEIGNE<std::int32_t>;
constexpr double kNonDonneReelPrecontrainte = HUGE_NON_RENSEIGNE<double>;
constexpr std::string_view kTypeIncorrectPrecontrainte = " Kvo_Pt_Situation_precontrainte_EC : Type incorrect";
// Order of the CABLE_ codes.
constexpr std::array<std::string_view, 3> kCables = {"TORO", "FIL", "BARR"};

// The laws of a complete situation: mechanical and serviceability (not for
// the accidental and seismic situations), then ultimate.
void creer_lois_precontrainte(KVO_SITUATION_PRECONTRAINTE_EC& s, bool& erreur) {
  // GET_TYPE_SITUATION_PROJET decides which laws exist: an accidental or seismic situation gets
  // the ultimate laws alone.
  const std::int32_t code = s.GET_TYPE_SITUATION_PROJET();
  if (code != ACCIDENT && code != SEISME) s.KVO_CREER_LOIS_PRECONTRAINTE_ELS_EC(erreur);
  // A failure in the serviceability laws leaves the ultimate laws unmade.
  if (erreur) return;
  s.KVO_CREER_LOIS_PRECONTRAINTE_ELU_EC(erreur);
}

// ---- SITU sub-block ------------------------------------------------------

enum SlotPrecontrainte { kBiliContPrecontrainte = kSlotsAcier, kBiliDefoPrecontrainte, kParfTrac, kParfComp, kSlotsPrecontrainte };

// What one SITU sub-block has given so far. It is kept apart from the situation because the
// situation's own fields receive defaults, so they cannot tell whether the data gave a value.
struct EtatSituationPrecontrainte {
  std::string titre = texte_non_renseigne(LONGUEUR_TITRE);
  std::int32_t rang_mot_clef = 0;
  std::int32_t elu = kNonDonnePrecontrainte;
  std::int32_t els = kNonDonnePrecontrainte;
  // The slots below kSlotsAcier are those of the rows shared by the steels; the four of the
  // prestressing steel follow them, so one array serves both.
  std::array<double, kSlotsPrecontrainte> para{};

  // The braces above would leave zeros, which count as given values; the fill marks every slot as
  // not given.
  EtatSituationPrecontrainte() { para.fill(kNonDonneReelPrecontrainte); }
  bool donne(int slot) const { return EST_RENSEIGNE_DOUBLE(para[static_cast<std::size_t>(slot)]); }
};

std::vector<ParameterRow> parametres_precontrainte(KVO_SITUATION_PRECONTRAINTE_EC& s, EtatSituationPrecontrainte& e) {
  // The serviceability coefficients multiply fp0,1k, though the default
  // limits are expressed in fpk.
  std::vector<ParameterRow> lignes = lignes_acier(s, s.MATERIAU().FP0_1K, e.para.data());
  // Makes a setter that stores the value without a check of its own. It keeps a reference to the
  // situation's field, so the rows must not outlive the situation.
  const auto valeur = [](double& champ) { return [&champ](double v, bool&) { champ = v; }; };
  lignes.push_back({"COEF_ELU _BILI_CONT", "COEF_ELU _BILI_CONT", kBiliContPrecontrainte, &e.para[kBiliContPrecontrainte], {},
                    valeur(s.COEFFICIENT_CONTRAINTE_ULT_BIL_ELU)});
  lignes.push_back({"COEF_ELU _BILI_DEFO", "COEF_ELU _BILI_DEFO", kBiliDefoPrecontrainte, &e.para[kBiliDefoPrecontrainte], {},
                    valeur(s.COEFFICIENT_DEFORMATION_ADM_BIL_ELU)});
  // These two are stresses, not factors: they replace the defaults of plus and minus FP0_1K.
  lignes.push_back({"CONT_ELU _PARF_TRAC", "CONT_ELU _PARF_TRAC", kParfTrac, &e.para[kParfTrac], {},
                    valeur(s.SIGMA_LIM_TRACTION_PP_ELU)});
  lignes.push_back({"CONT_ELU _PARF_COMP", "CONT_ELU _PARF_COMP", kParfComp, &e.para[kParfComp], {},
                    valeur(s.SIGMA_LIM_COMPRESSION_PP_ELU)});
  return lignes;
}

void lire_mot_situation_precontrainte(KVO_SITUATION_PRECONTRAINTE_EC& s, const EtatSituationPrecontrainte& e, std::string_view mot,
                        bool& erreur) {
  const std::int32_t code =
      accepter_mot_situation(mot, e.rang_mot_clef, s.GET_TYPE_SITUATION_PROJET(), s.MATERIAU(), erreur, true);
  if (erreur) return;
  // The code is stored before the defaults are assigned, because they depend on it. The assignment
  // overwrites all the coefficients, so the situation word has to come before the attributes that
  // change them.
  s.SET_TYPE_SITUATION_PROJET(code);
  s.KVO_AFFECTATION_COEFFICENTS_EC();
  s.SET_LABEL_SITUATION(KVO_CONVERSION_EN_LABEL_SITUATION(code));
}

void fin_situation_precontrainte(KVO_SITUATION_PRECONTRAINTE_EC& s, const EtatSituationPrecontrainte& e, bool& erreur) {
  KVO_CONTROLE_MOT_FIN("FIN_SITU");
  // The checks up to the return do not stop at the first failure, so one FIN_SITU can report
  // several errors.
  KVO_ASSERT_COMMANDE(EST_RENSEIGNE_INTEGER(s.GET_TYPE_SITUATION_PROJET()),
                      "La Situation de projet doit etre renseignee", erreur);
  KVO_ASSERT_RENSEIGNE_CHAINE(e.titre, "Titre", erreur);
  // Values of the perfectly plastic law are refused with another ultimate law, and the next check
  // does the reverse. For example, COEF_ELU _BILI_CONT given while the law is kLoiPlastique raises
  // the second error. The tests use the given slots, since the situation's fields hold defaults
  // for both shapes.
  KVO_ASSERT_COMMANDE(
      !((e.donne(kParfComp) || e.donne(kParfTrac) || e.donne(kParfPart)) && s.TYPE_LOI_ELU != kLoiPlastique),
      " incompatibilite avec le type de loi ELU  :  BILINEAIRE", erreur);
  KVO_ASSERT_COMMANDE(!((e.donne(kBiliRupt) || e.donne(kBiliDefoPrecontrainte) || e.donne(kBiliContPrecontrainte) || e.donne(kBiliPart)) &&
                        s.TYPE_LOI_ELU != kLoiBilineaire),
                      "incompatibilite avec le type de loi ELU  : PARFAITE", erreur);
  if (erreur) return;
  // Laws are made only once the situation is complete, as they are built from its final
  // coefficients.
  creer_lois_precontrainte(s, erreur);
}

// ---- MATE block ----------------------------------------------------------

// FP01 or FPK: once, positive and not above the steels' bound; the value is
// stored before it is checked. The messages name the attribute.
void lire_resistance_precontrainte(std::string_view mot_clef, double& valeur, std::string_view message,
                     std::string_view message_trop_grand, bool& erreur) {
  // The field is its own repeat mark: it holds the not-given value until the first read, so a
  // second value is refused before it is read.
  KVO_NON_REPETITION_DOUBLE(mot_clef, valeur, erreur);
  if (erreur) return;
  AND_LIRE_REEL_D(valeur, Grandeur::contrainte, mot_clef, erreur, [&](double v, bool& e) {
    const Ecart ecart = ecart_plage(v, Champ::resistance_acier);
    if (ecart == Ecart::sous) KVO_ERREUR_COMMANDE(message, e);
    if (!e && ecart == Ecart::au_dessus) KVO_ERREUR_COMMANDE(message_trop_grand, e);
  });
}

// fp0,1k < fpk is checked here only, after the situations of the SITU
// sub-blocks have made their laws.
void fin_bloc_precontrainte(KVO_MATERIAU_PRECONTRAINTE_EC& m, const std::string& titre, bool& erreur) {
  KVO_CONTROLE_MOT_FIN("FIN_MATE");
  KVO_ASSERT_RENSEIGNE_CHAINE(titre, "Titre", erreur);
  KVO_ASSERT_RENSEIGNE_DOUBLE(m.FP0_1K, "FP0_", erreur);
  KVO_ASSERT_RENSEIGNE_DOUBLE(m.FPK, "FPK", erreur);
  // The comparison below has a meaning only when both strengths were given, so a missing one ends
  // the block here.
  if (erreur) return;
  // Equality is refused too: 1600 with 1860 passes, 1860 with 1860 does not.
  KVO_ASSERT_COMMANDE(m.FP0_1K < m.FPK, "fp0_1k >= Fpk", erreur);
  if (erreur) return;
  // Comes last, so default situations are made only for a material that passed every check. The
  // member passed here makes one situation for the code it receives.
  creer_situations_manquantes(m, &KVO_MATERIAU_PRECONTRAINTE_EC::KVO_CREER_SITUATION_PRECONTRAINTE, erreur);
}

}  // namespace

// Reads attributes until FIN_MATE or the first error. Their order is free except that both
// strengths must come before the first SITU. The title and the mark for TYPE are local, as they
// serve only to detect repeats and omissions.
void KVO_MATERIAU_PRECONTRAINTE_EC::DECODER(bool& erreur) {
  std::string titre = texte_non_renseigne(LONGUEUR_TITRE);
  std::int32_t type_donne = kNonDonnePrecontrainte;
  while (!erreur) {
    const std::string mot = lire_mot_clef(erreur);
    if (erreur) return;
    if (same_keyword(mot, "TITR")) {
      if (lire_titre_unique(titre, erreur)) SET_TITRE_MATERIAU(titre);
    } else if (same_keyword(mot, "FP01")) {
      lire_resistance_precontrainte("FP01", FP0_1K, " Attribut Fp0_1K incorrect : <=0", " Attribut Fp0_1K incorrect : > 20000", erreur);
    } else if (same_keyword(mot, "FPK")) {
      lire_resistance_precontrainte("FPK", FPK, " Attribut FpK incorrect : <=0", " Attribut FpK incorrect : > 20000", erreur);
    } else if (same_keyword(mot, "TYPE")) {
      if (!premiere_fois(mot, type_donne, erreur)) return;
      const std::int32_t p = lire_valeur(kCables, erreur);
      // The position read is stored directly as the cable code, so reordering kCables would change
      // the cable type of existing data.
      if (!erreur) TYPE_CABLE = p;
    } else if (same_keyword(mot, "SITU")) {
      // The tendon, on which E depends, is fixed from the first SITU on.
      type_donne = 1;
      // Both strengths enter the default coefficients of a situation, so they are required before
      // the sub-block is read. Both are tested before giving up, so both omissions can be reported
      // together.
      KVO_ASSERT_COMMANDE(EST_RENSEIGNE_DOUBLE(FP0_1K), "FP0.1K doit etre renseigne avant l option Situation",
                          erreur);
      KVO_ASSERT_COMMANDE(EST_RENSEIGNE_DOUBLE(FPK), "FPK doit etre renseigne avant l option Situation", erreur);
      if (!erreur) decoder_situation<KVO_SITUATION_PRECONTRAINTE_EC>(*this, titre, kTypeIncorrectPrecontrainte, erreur);
    } else if (same_keyword(mot, "FIN_")) {
      // The normal way out of the loop; the closing checks and the default situations are done
      // inside this call.
      fin_bloc_precontrainte(*this, titre, erreur);
      return;
    } else {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
    }
  }
}

void KVO_SITUATION_PRECONTRAINTE_EC::DECODER(bool& erreur) {
  // Declared before the rows because they hold pointers into it, and so must be destroyed after
  // them.
  EtatSituationPrecontrainte e;
  // Compatibility with the law shapes is checked at FIN_SITU.
  ParameterLists lignes(parametres_precontrainte(*this, e), kSlotsPrecontrainte, [](std::string_view, std::string_view, bool&) {});
  // The reader shared by the steels drives the sub-block and comes back through the callbacks: the
  // first handles a situation word, the second closes the sub-block and makes the laws.
  lire_situation_acier(
      *this, e, lignes, [&](std::string_view mot) { lire_mot_situation_precontrainte(*this, e, mot, erreur); },
      [&] { fin_situation_precontrainte(*this, e, erreur); }, [](std::string_view) { return false; }, erreur);
}

void KVO_MATERIAU_PRECONTRAINTE_EC::KVO_CREER_SITUATION_PRECONTRAINTE(std::int32_t code, bool& erreur) {
  // Uses the same coefficients and the same law function as a SITU sub-block, so a default
  // situation equals one written in the data without changed values.
  creer_situation_defaut<KVO_SITUATION_PRECONTRAINTE_EC>(
      *this, code, kTypeIncorrectPrecontrainte, &KVO_SITUATION_PRECONTRAINTE_EC::KVO_AFFECTATION_COEFFICENTS_EC, &creer_lois_precontrainte,
      erreur);
}

double KVO_MATERIAU_PRECONTRAINTE_EC::KVO_GET_FP0_1K() const { return FP0_1K; }
double KVO_MATERIAU_PRECONTRAINTE_EC::KVO_GET_FPK() const { return FPK; }

// Needs the situation code, the cable type and both strengths to be set already. The float factors
// widened to double are deliberate in effect: 0.8f becomes about 0.800000012, so writing 0.8 would
// shift the results in their last digits.
void KVO_SITUATION_PRECONTRAINTE_EC::KVO_AFFECTATION_COEFFICENTS_EC() {
  const std::int32_t code = GET_TYPE_SITUATION_PROJET();
  const KVO_MATERIAU_PRECONTRAINTE_EC& m = MATERIAU();
  // With FP0_1K = 1600 and FPK = 1860, the construction situation takes the smaller of 1392 and
  // 1432.2, so 1392; the other situations take 0.8 times 1860, so 1488. The same limit serves the
  // three serviceability combinations.
  const double traction = code == CONSTRUCTION ? std::min(double(0.87f) * m.FP0_1K, double(0.77f) * m.FPK)
                                               : double(0.8f) * m.FPK;
  SIGMA_LIM_TRACTION_ELS_CAR = SIGMA_LIM_TRACTION_ELS_FRE = SIGMA_LIM_TRACTION_ELS_QP = traction;
  COEFFICIENT_PARTIEL_ELU = code == ACCIDENT || code == SEISME ? 1.0 : double(1.15f);
  // Checked before the modulus is chosen: without it, a code outside the table would silently take
  // the 205000 of wires and bars.
  KVO_ASSERT(m.TYPE_CABLE >= CABLE_TORON && m.TYPE_CABLE <= CABLE_BARRE,
             " Kvo_Affectation_coefficents_EC:  Cas impossible");
  MODULE_ELASTICITE = m.TYPE_CABLE == CABLE_TORON ? 195000.0 : 205000.0;
  COEFFICIENT_CONTRAINTE_ULT_BIL_ELU = double(1.1f);
  COEFFICIENT_DEFORMATION_ADM_BIL_ELU = double(0.9f);
  // The division is done in float and then widened, giving about 0.02222; multiplied by the factor
  // 0.9 set above, it comes back to 0.02.
  EPSILON_RUPTURE_BIL_ELU = double(0.02f / 0.9f);
  SIGMA_LIM_TRACTION_PP_ELU = m.FP0_1K;
  // Compression is negative, so the default limit mirrors the tension one.
  SIGMA_LIM_COMPRESSION_PP_ELU = -m.FP0_1K;
}

// ---- Laws: thin members over the steels' component -------------------------

namespace {

SteelLaws lois_precontrainte(KVO_SITUATION_PRECONTRAINTE_EC& s) {
  // Values are read from the situation at each call, so a law reflects the coefficients as they
  // stand when it is made. The common steel values are taken first, with FP0_1K as the strength,
  // then those special to prestressing replace them.
  SteelLawValues v = valeurs_acier(s, s.MATERIAU().FP0_1K);
  v.epsilon_rupture_pp = kNonDonneReelPrecontrainte;  // the plateau ends at 2 eps_y
  // The plateau stresses come from the situation, not from FP0_1K directly, so that values given
  // by CONT_ELU _PARF_TRAC or _PARF_COMP take effect.
  v.traction_pp = s.SIGMA_LIM_TRACTION_PP_ELU;
  v.compression_pp = s.SIGMA_LIM_COMPRESSION_PP_ELU;
  v.compression = true;
  return SteelLaws(membre_precontrainte(), s, v);
}

}  // namespace

// This member and those below build a fresh set of values and pass their arguments on unchanged.
// The situation must already belong to a prestressing material, since the values are taken from
// it.
void KVO_SITUATION_PRECONTRAINTE_EC::KVO_CREER_LOIS_PRECONTRAINTE_ELU_EC(bool& erreur) {
  lois_precontrainte(*this).lois_elu(erreur);
}
void KVO_SITUATION_PRECONTRAINTE_EC::KVO_CREER_LOIS_PRECONTRAINTE_ELS_EC(bool& erreur) {
  lois_precontrainte(*this).lois_els(erreur);
}
void KVO_SITUATION_PRECONTRAINTE_EC::KVO_CREER_LOIS_PRECONTRAINTE_BILINEAIRES_EC_ELU(std::int32_t n, bool& erreur) {
  lois_precontrainte(*this).lois_bilineaires_elu(n, erreur);
}
void KVO_SITUATION_PRECONTRAINTE_EC::KVO_CREER_LOIS_PRECONTRAINTE_PLASTIQUE_PARFAIT_EC_ELU(std::int32_t n,
                                                                                       bool& erreur) {
  lois_precontrainte(*this).lois_plastique_parfait_elu(n, erreur);
}
void KVO_SITUATION_PRECONTRAINTE_EC::KVO_CREER_LOIS_PRECONTRAINTE_LINEAIRES_EC_ELS(std::int32_t n, bool& erreur) {
  lois_precontrainte(*this).lois_lineaires_els(n, erreur);
}
void KVO_SITUATION_PRECONTRAINTE_EC::KVO_CREER_LOIS_PRECONTRAINTE_LINEAIRES_EC_ELS_NON_FISSUREE(std::int32_t n,
                                                                                            bool& erreur) {
  lois_precontrainte(*this).lois_lineaires_els_non_fissuree(n, erreur);
}
void KVO_SITUATION_PRECONTRAINTE_EC::KVO_CREER_LOIS_PRECONTRAINTE_BILINEAIRES_EC_ELS(std::int32_t n, bool& erreur) {
  lois_precontrainte(*this).lois_bilineaires_els(n, erreur);
}

// ---- Records -------------------------------------------------------------

KVO_MATERIAU_PRECONTRAINTE_EC& KVO_SITUATION_PRECONTRAINTE_EC::MATERIAU() const {
  // The link is held as a base material; the cast gives null both for a missing material and for
  // one of another kind, and either stops the run. The method is const for the situation only: the
  // material it returns can be modified.
  auto* materiau = dynamic_cast<KVO_MATERIAU_PRECONTRAINTE_EC*>(material());
  KVO_ASSERT(materiau != nullptr, " Kvo_Situation_precontrainte_EC : materiau non defini");
  return *materiau;
}

KVO_SITUATION_PRECONTRAINTE_EC& KVO_PT_SITUATION_PRECONTRAINTE_EC(UEF_VECTOR_ELEMENT& element) {
  return records::typed_reference<KVO_SITUATION_PRECONTRAINTE_EC>(element, kTypeIncorrectPrecontrainte);
}

}  // namespace kvo
