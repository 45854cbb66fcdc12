// The MATE ACIE block, its SITU sub-blocks, the default situations made at
// FIN_MATE, the situations' defaults and their laws through steel_laws.h.
#include "materials/reinforcing_steel.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_errors.h"
#include "core/element_records.h"
#include "core/not_given.h"
#include "core/text.h"
#include "input/term_reading.h"
#include "input/data_bounds.h"
#include "input/typed_reads.h"
#include "materials/material.h"
#include "materials/material_tables.h"
#include "materials/situation_codes.h"
#include "materials/situation_reading.h"
#include "materials/steel_laws.h"
#include "protocol/block_words.h"

namespace kvo {

namespace {

// A field or mark counts as not given while it holds the HUGE_NON_RENSEIGNE value of its type;
// zero is an ordinary value, so tests go through EST_RENSEIGNE_DOUBLE or EST_RENSEIGNE_INTEGER.
constexpr std::int32_t kDonneArmature = 1;
constexpr std::int32_t kNonDonneArmature = HUGE_NON_RENSEIGNE<std::int32_t>;
constexpr double kNonDonneReelArmature = HUGE_NON_RENSEIGNE<double>;


// Positions count from 1, so OUI reads back as 1, hence the p == 1 tests in the MATE decoder.
constexpr std::array<std::string_view, 2> kOuiNonArmature = {"OUI", "NON"};
// The position is stored as the section category. KVO_AFFECTATION_COEFFICENTS_EC compares it with
// 2 for PIEU, so the order of these words must not change.
constexpr std::array<std::string_view, 3> kSectionsArmature = {"NORM", "PIEU", "CAIS"};

// The laws of a complete situation: mechanical and serviceability (not for
// the accidental and seismic situations), then ultimate.
void creer_lois_armature(KVO_SITUATION_ACIER_EC& s, bool& erreur) {
  const std::int32_t code = s.GET_TYPE_SITUATION_PROJET();
  // An error in the serviceability laws returns before the ultimate laws are attempted.
  if (code != ACCIDENT && code != SEISME) s.KVO_CREER_LOIS_ACIER_ELS_EC(erreur);
  if (erreur) return;
  s.KVO_CREER_LOIS_ACIER_ELU_EC(erreur);
}

// ---- SITU sub-block ------------------------------------------------------

// Slots of the parameters of the PARA lists; the two partial factors share a
// field but not a slot.
enum SlotArmature {
  // The values index EtatSituationArmature::para. kSlotsArmature must stay last: it is the count
  // that sizes the array and that DECODER passes to ParameterLists.
  kCaraTracArmature, kCaraCompArmature, kFreqTracArmature, kFreqCompArmature, kQuasTracArmature, kQuasCompArmature, kBiliPartArmature, kParfPartArmature, kModuArmature, kBiliContArmature,
  kBiliDefoArmature, kBiliRuptArmature, kParfRuptArmature, kAlph, kSlotsArmature
};

// The decoder's state for one sub-block: the values given in its PARA lists
// by slot (not given until then).
struct EtatSituationArmature {
  std::string titre = texte_non_renseigne(LONGUEUR_TITRE);
  // Handed to accepter_mot_situation together with the current code, which is how the situation
  // word is judged against what has already been read.
  std::int32_t rang_mot_clef = 0;
  std::int32_t elu = kNonDonneArmature;
  std::int32_t els = kNonDonneArmature;
  // Crack widths given after FISS, in mm. Each serves both as the value and as the mark that
  // refuses a second FREQ or QUAS.
  double fiss_freq = kNonDonneReelArmature;
  double fiss_quas = kNonDonneReelArmature;
  std::array<double, kSlotsArmature> para{};

  // The braces on para leave zeros, which would pass for given values in donne(), so the slots are
  // refilled with the not-given value.
  EtatSituationArmature() { para.fill(kNonDonneReelArmature); }
  bool donne(SlotArmature slot) const { return EST_RENSEIGNE_DOUBLE(para[slot]); }
};

// Builds the table that ties the words of a PARA list to a slot in e.para and to the situation
// field they set. The rows keep references and pointers into s and e, so they must not outlive
// either; DECODER holds both for the whole read. The two partial factors keep separate slots so
// that fin_situation_armature can tell which law shape the user named.
std::vector<ParameterRow> parametres_acier(KVO_SITUATION_ACIER_EC& s, EtatSituationArmature& e) {
  // A stress limit is given as a fraction of fyk.
  const auto fraction = [&s](double& champ) {
    // For example 0.6 with FYK = 500 stores 300 MPa. FYK is known here because
    // lire_situation_armature refuses a SITU that comes before it.
    return [&s, &champ](double valeur, bool&) { champ = valeur * s.MATERIAU().FYK; };
  };
  const auto valeur = [](double& champ) { return [&champ](double v, bool&) { champ = v; }; };
  // ALPH is read alone, as MODU, but names no parameter of a steel: reported
  // by its word.
  const ParameterRow::Check inconnu = [](double, bool& erreur) { KVO_ATTRIBUT_INCORRECT("ALPH", erreur); };
  return {
      {"COEF_ELS _CARA_TRAC", "COEF_ELS_CARA_TRAC", kCaraTracArmature, &e.para[kCaraTracArmature], {},
       fraction(s.SIGMA_LIM_TRACTION_ELS_CAR)},
      {"COEF_ELS _CARA_COMP", "COEF_ELS_CARA_COMP", kCaraCompArmature, &e.para[kCaraCompArmature], {},
       fraction(s.SIGMA_LIM_COMPRESSION_ELS_CAR)},
      {"COEF_ELS _FREQ_TRAC", "COEF_ELS _FREQ_TRAC", kFreqTracArmature, &e.para[kFreqTracArmature], {},
       fraction(s.SIGMA_LIM_TRACTION_ELS_FRE)},
      {"COEF_ELS _FREQ_COMP", "COEF_ELS _FREQ_COMP", kFreqCompArmature, &e.para[kFreqCompArmature], {},
       fraction(s.SIGMA_LIM_COMPRESSION_ELS_FRE)},
      {"COEF_ELS _QUAS_TRAC", "COEF_ELS _QUAS_TRAC", kQuasTracArmature, &e.para[kQuasTracArmature], {},
       fraction(s.SIGMA_LIM_TRACTION_ELS_QP)},
      {"COEF_ELS _QUAS_COMP", "COEF_ELS _QUAS_COMP", kQuasCompArmature, &e.para[kQuasCompArmature], {},
       fraction(s.SIGMA_LIM_COMPRESSION_ELS_QP)},
      {"COEF_ELU _BILI_PART", "COEF_ELU _BILI_PART", kBiliPartArmature, &e.para[kBiliPartArmature], {},
       valeur(s.COEFFICIENT_PARTIEL_ELU)},
      {"COEF_ELU _PARF_PART", "COEF_ELU _PARF_PART", kParfPartArmature, &e.para[kParfPartArmature], {},
       valeur(s.COEFFICIENT_PARTIEL_ELU)},
      {"MODU_    _    _    ", "MODU", kModuArmature, &e.para[kModuArmature], {}, valeur(s.MODULE_ELASTICITE)},
      {"COEF_ELU _BILI_CONT", "COEF_ELU _BILI_CONT", kBiliContArmature, &e.para[kBiliContArmature], {},
       valeur(s.COEFFICIENT_CONTRAINTE_ULT_BIL_ELU)},
      {"COEF_ELU _BILI_DEFO", "COEF_ELU _BILI_DEFO", kBiliDefoArmature, &e.para[kBiliDefoArmature], {},
       valeur(s.COEFFICIENT_DEFORMATION_ADM_BIL_ELU)},
      {"DEFO_ELU _BILI_RUPT", "DEFO_ELU _BILI_RUPT", kBiliRuptArmature, &e.para[kBiliRuptArmature], {},
       valeur(s.EPSILON_RUPTURE_BIL_ELU)},
      {"DEFO_ELU _PARF_RUPT", "DEFO_ELU _PARF_RUPT", kParfRuptArmature, &e.para[kParfRuptArmature], {},
       valeur(s.EPSILON_RUPTURE_PP_ELU)},
      {"ALPH_    _    _    ", "ALPH", kAlph, &e.para[kAlph], inconnu, {}},
  };
}

// Reads FISS FREQ or FISS QUAS and a width inside a SITU. Both preconditions are tested before the
// first return: the material must have simplified cracking on, and the situation must be neither
// accidental nor seismic, since those receive no serviceability laws.
void lire_fissuration(KVO_SITUATION_ACIER_EC& s, EtatSituationArmature& e, bool& erreur) {
  KVO_ASSERT_COMMANDE(s.MATERIAU().FISSURATION_SIMPLIFIEE,
                      " Parametre fissuration interdit en l absence du critere fissuration simplifie", erreur);
  const std::int32_t code = s.GET_TYPE_SITUATION_PROJET();
  KVO_ASSERT_COMMANDE(code != ACCIDENT && code != SEISME, " Parametre fissuration interdit en ACCIDENT ou en SEISME",
                      erreur);
  if (erreur) return;
  const std::string mot = lire_mot_clef(erreur);
  if (erreur) return;
  const bool frequente = same_keyword(mot, "FREQ");
  if (!frequente && !same_keyword(mot, "QUAS")) {
    // Refused at once: the number after it would be read as a keyword.
    KVO_ATTRIBUT_INCORRECT(mot, erreur);
    return;
  }
  // From here one reference stands for the chosen width, so FREQ and QUAS can each be given once,
  // independently of the other.
  double& marque = frequente ? e.fiss_freq : e.fiss_quas;
  // The repetition test must come before the width is stored, because the stored width is itself
  // the mark.
  KVO_NON_REPETITION_DOUBLE(frequente ? "FREQ" : "QUAS", marque, erreur);
  if (erreur) return;
  double w = 0.0;
  if (!AND_LIRE_REEL_D(w, Grandeur::millimetre, mot, erreur)) return;
  // A refused width leaves the mark, the crack opening and the stress limit as they were.
  if (!dans_plage(w, Champ::ouverture_fissure)) {
    KVO_ERREUR_COMMANDE(" Valeur fissuration incorrecte : <= 0  ou > 10", erreur);
    return;
  }
  // For w = 0.3 mm the fields receive 0.0003 m and 300 MPa, which agrees with the 1e6 w rule in
  // metres of KVO_AFFECTATION_COEFFICENTS_EC. No minimum is taken here: with FYK = 500 and a
  // default limit of 400 MPa, w = 0.5 mm raises the limit to 500 MPa.
  marque = w;
  // A width of w mm allows 1000 w MPa, replacing the default limit outright.
  (frequente ? s.OUVERTURE_FISSURE_FREQUENTE : s.OUVERTURE_FISSURE_QUASI_PERMANENTE) = w / 1000.0;
  (frequente ? s.SIGMA_LIM_TRACTION_ELS_FRE : s.SIGMA_LIM_TRACTION_ELS_QP) = 1000.0 * w;
}

// Handles the word that names the design situation. Nothing in the situation changes when
// accepter_mot_situation reports an error.
void lire_mot_situation_armature(KVO_SITUATION_ACIER_EC& s, const EtatSituationArmature& e, std::string_view mot, bool& erreur) {
  const std::int32_t code =
      accepter_mot_situation(mot, e.rang_mot_clef, s.GET_TYPE_SITUATION_PROJET(), s.MATERIAU(), erreur);
  if (erreur) return;
  // The order matters: the two default steps read the code, and the coefficients take their
  // cracking limits from the widths set just before. KVO_AFFECTATION_COEFFICENTS_EC overwrites the
  // stress limits, factors and modulus, so a value placed in those fields earlier would be lost.
  s.SET_TYPE_SITUATION_PROJET(code);
  s.KVO_FIXER_PARAMETRES_DEFAUT_SITUATION();
  s.KVO_AFFECTATION_COEFFICENTS_EC();
  s.SET_LABEL_SITUATION(KVO_CONVERSION_EN_LABEL_SITUATION(code));
}

// Closes a SITU. The conditions are tested one after another before the single return, and the
// laws are created once none has failed, from the final field values.
void fin_situation_armature(KVO_SITUATION_ACIER_EC& s, const EtatSituationArmature& e, bool& erreur) {
  KVO_CONTROLE_MOT_FIN("FIN_SITU");
  // The law type is settled by the end of the block, so parameters are matched with it here rather
  // than as they are read. PARF_RUPT or PARF_PART with a bilinear law is refused; the next test is
  // the mirror case. MODU and the COEF_ELS limits are left out because they do not depend on the
  // ultimate law shape.
  KVO_ASSERT_COMMANDE(!((e.donne(kParfRuptArmature) || e.donne(kParfPartArmature)) && s.TYPE_LOI_ELU != kLoiPlastique),
                      " incompatibilite avec le type de loi ELU  :  BILINEAIRE", erreur);
  KVO_ASSERT_COMMANDE(!((e.donne(kBiliRuptArmature) || e.donne(kBiliDefoArmature) || e.donne(kBiliContArmature) || e.donne(kBiliPartArmature)) &&
                        s.TYPE_LOI_ELU != kLoiBilineaire),
                      "incompatibilite avec le type de loi ELU  : PARFAITE", erreur);
  KVO_ASSERT_COMMANDE(EST_RENSEIGNE_INTEGER(s.GET_TYPE_SITUATION_PROJET()),
                      "La Situation de projet doit etre renseignee", erreur);
  KVO_ASSERT_RENSEIGNE_CHAINE(e.titre, "Titre", erreur);
  if (erreur) return;
  creer_lois_armature(s, erreur);
}

// ---- MATE block ----------------------------------------------------------

// The once-only marks of the options that must precede the first SITU.
struct Marques {
  // An unset mark means the option has not been read. FYK needs no mark here: it is its own
  // repetition mark, and a SITU cannot precede it, so it too is fixed from the first SITU on.
  std::int32_t type = kNonDonneArmature, sect = kNonDonneArmature, conf = kNonDonneArmature;
  std::int32_t fati = kNonDonneArmature, fiss = kNonDonneArmature, expo = kNonDonneArmature;

  // Marking the options as already given makes premiere_fois refuse them after a SITU, just as it
  // refuses a repetition. This keeps later options from contradicting limits already derived for
  // an earlier situation.
  void toutes() { type = sect = conf = fati = fiss = expo = kDonneArmature; }
};

// Lives for one DECODER call. The title is kept here, apart from the material, so that
// fin_bloc_armature can test whether it was given.
struct EtatBlocArmature {
  std::string titre = texte_non_renseigne(LONGUEUR_TITRE);
  Marques marques;
};

// FYK starts as not given and so doubles as its own repetition mark. The range check runs inside
// the read and picks the message by the side on which the value falls outside.
void lire_fyk(KVO_MATERIAU_ACIER_EC& m, bool& erreur) {
  KVO_NON_REPETITION_DOUBLE("FYK", m.FYK, erreur);
  if (erreur) return;
  AND_LIRE_REEL_D(m.FYK, Grandeur::contrainte, "FYK", erreur, [](double fyk, bool& e) {
    const Ecart ecart = ecart_plage(fyk, Champ::resistance_acier);
    if (ecart == Ecart::sous) KVO_ERREUR_COMMANDE(" Attribut FYK incorrect : <=0 ", e);
    if (ecart == Ecart::au_dessus) KVO_ERREUR_COMMANDE(" Attribut FYK incorrect : > 20000", e);
  });
}

// FISS [BA|BP] OUI|NON.
void lire_fissuration_materiau(KVO_MATERIAU_ACIER_EC& m, bool& erreur) {
  const std::string mot = lire_mot_clef(erreur);
  if (erreur) return;
  if (same_keyword(mot, "BA")) m.FISSURATION_BA = true;
  else if (same_keyword(mot, "BP")) m.FISSURATION_BA = false;
  else AND_RELIRE_DONNEE();
  const std::int32_t p = lire_valeur(kOuiNonArmature, erreur);
  if (!erreur) m.FISSURATION_SIMPLIFIEE = p == 1;
}

void lire_situation_armature(KVO_MATERIAU_ACIER_EC& m, EtatBlocArmature& e, bool& erreur) {
  // The options are fixed from the first SITU on, whatever its outcome.
  e.marques.toutes();
  // The default limits and the COEF_ELS fractions are multiples of FYK, so no situation can be
  // built without it.
  KVO_ASSERT_COMMANDE(EST_RENSEIGNE_DOUBLE(m.FYK), "FYK doit etre renseigne avant l option Situation", erreur);
  if (erreur) return;
  // The situation is appended before it is decoded, because its defaults look up the material
  // through MATERIAU(). The reference is then taken from the material's own list; the temporary
  // passed in ends with this statement.
  m.AJOUTER_SITUATION_MATERIAU(KVO_SITUATION_ACIER_EC{});
  KVO_SITUATION_ACIER_EC& s = KVO_PT_SITUATION_ACIER_EC(m.POINTER_SITUATION_MATERIAU_DERNIER());
  s.SET_TITRE_MATERIAU(e.titre);
  s.SET_NOM_MATERIAU(m.GET_NOM_MATERIAU());
  s.SET_NUMERO_MATERIAU_SC2(m.GET_NUMERO_MATERIAU_SC2());
  // Counted after the append, so the first situation gets number 1.
  s.SET_NUMERO_ORDRE_SITUATION(VECTOR_NOMBRE(m.m_les_situations));
  s.DECODER(erreur);
  // The check across situations runs after a successful decode. A failed situation stays in the
  // list, and the error ends the MATE loop.
  if (!erreur) m.CONTROLE_SITUATIONS_MATERIAU(erreur);
}

void fin_bloc_armature(KVO_MATERIAU_ACIER_EC& m, const EtatBlocArmature& e, bool& erreur) {
  KVO_CONTROLE_MOT_FIN("FIN_MATE");
  KVO_ASSERT_RENSEIGNE_CHAINE(e.titre, "Titre", erreur);
  KVO_ASSERT_RENSEIGNE_DOUBLE(m.FYK, "FYK", erreur);
  if (erreur) return;
  // The member passed builds one complete situation for a code. It copies the title from the
  // material and derives limits from FYK, hence the two tests above.
  creer_situations_manquantes(m, &KVO_MATERIAU_ACIER_EC::KVO_CREER_SITUATION_ACIER, erreur);
}

}  // namespace

// Takes one keyword per pass until FIN_ or an error. Most options check their once-only mark
// before reading a value, and a field changes after its value has been read without error.
void KVO_MATERIAU_ACIER_EC::DECODER(bool& erreur) {
  EtatBlocArmature e;
  Marques& mq = e.marques;
  while (!erreur) {
    const std::string mot = lire_mot_clef(erreur);
    if (erreur) return;
    if (same_keyword(mot, "TITR")) {
      if (lire_titre_unique(e.titre, erreur)) SET_TITRE_MATERIAU(e.titre);
    } else if (same_keyword(mot, "FYK")) {
      lire_fyk(*this, erreur);
    } else if (same_keyword(mot, "TYPE")) {
      if (!premiere_fois(mot, mq.type, erreur)) return;
      const std::int32_t p = lire_valeur(KVO_PAR_TYPE_ACIER, erreur);
      if (!erreur) TYPE_ACIER = p;
    } else if (same_keyword(mot, "SECT")) {
      // Here the value is read before the repetition test, so a repeated SECT has already consumed
      // its word. An unknown value is reported by that word, not by SECT.
      const std::string valeur = lire_mot_clef(erreur);
      if (erreur || !premiere_fois(mot, mq.sect, erreur)) return;
      const std::int32_t p = position(valeur, kSectionsArmature);
      if (p == 0) KVO_ATTRIBUT_INCORRECT(valeur, erreur);
      else SET_CATEGORIE_ZONE_SECTION(p);
    } else if (same_keyword(mot, "CONF")) {
      if (!premiere_fois(mot, mq.conf, erreur)) return;
      const std::int32_t p = lire_valeur(kOuiNonArmature, erreur);
      // Passed on by lois_armature as the flag that gives the laws a compression side.
      if (!erreur) CONFINE = p == 1;
    } else if (same_keyword(mot, "FATI")) {
      if (!premiere_fois(mot, mq.fati, erreur)) return;
      const std::int32_t p = lire_valeur(kOuiNonArmature, erreur);
      // Caps the default serviceability limits at 300 MPa in KVO_AFFECTATION_COEFFICENTS_EC.
      if (!erreur) FATIGUE_SIMPLIFIEE = p == 1;
    } else if (same_keyword(mot, "FISS")) {
      if (!premiere_fois(mot, mq.fiss, erreur)) return;
      lire_fissuration_materiau(*this, erreur);
    } else if (same_keyword(mot, "EXPO")) {
      if (!premiere_fois(mot, mq.expo, erreur)) return;
      const std::int32_t p = lire_valeur(kClassesExposition, erreur);
      // Stored as a position from 1 in kClassesExposition; KVO_FIXER_PARAMETRES_DEFAUT_SITUATION
      // tests ranges of that number, so the two must change together.
      if (!erreur) CLASSE_EXPOSITION = p;
    } else if (same_keyword(mot, "SITU")) {
      lire_situation_armature(*this, e, erreur);
    } else if (same_keyword(mot, "FIN_")) {
      fin_bloc_armature(*this, e, erreur);
      return;
    } else {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
    }
  }
}

// Supplies the reinforcing steel's own parts to the common reader lire_situation_acier: the
// parameter table and the handlers for the situation word, the end word and FISS. The state e is
// local and shared by reference between them, which is how the end handler sees what the lists
// have given.
void KVO_SITUATION_ACIER_EC::DECODER(bool& erreur) {
  EtatSituationArmature e;
  // Compatibility with the law shapes is checked at FIN_SITU.
  ParameterLists parametres(parametres_acier(*this, e), kSlotsArmature, [](std::string_view, std::string_view, bool&) {});
  lire_situation_acier(
      *this, e, parametres, [&](std::string_view mot) { lire_mot_situation_armature(*this, e, mot, erreur); },
      [&] { fin_situation_armature(*this, e, erreur); },
      [&](std::string_view mot) {
        // False hands the word back to the common reader as not recognised. True is returned even
        // when lire_fissuration reports an error, since the word itself was known.
        if (!same_keyword(mot, "FISS")) return false;
        lire_fissuration(*this, e, erreur);
        return true;
      },
      erreur);
}

// Builds a situation the block did not give, following the same steps as a decoded one but without
// input: append, code, crack widths, coefficients, identification, laws. The append comes first
// because the default steps need MATERIAU().
void KVO_MATERIAU_ACIER_EC::KVO_CREER_SITUATION_ACIER(std::int32_t code, bool& erreur) {
  AJOUTER_SITUATION_MATERIAU(KVO_SITUATION_ACIER_EC{});
  KVO_SITUATION_ACIER_EC& s = KVO_PT_SITUATION_ACIER_EC(POINTER_SITUATION_MATERIAU_DERNIER());
  const std::string label = KVO_CONVERSION_EN_LABEL_SITUATION(code);
  s.SET_TYPE_SITUATION_PROJET(code);
  s.KVO_FIXER_PARAMETRES_DEFAUT_SITUATION();
  s.KVO_AFFECTATION_COEFFICENTS_EC();
  s.SET_TITRE_MATERIAU(GET_TITRE_MATERIAU());
  s.SET_NOM_MATERIAU(GET_NOM_MATERIAU());
  s.SET_NUMERO_MATERIAU_SC2(GET_NUMERO_MATERIAU_SC2());
  s.SET_NUMERO_ORDRE_SITUATION(VECTOR_NOMBRE(m_les_situations));
  // With no title read for it, the situation takes its label as title, brought to the fixed title
  // length.
  s.SET_TITRE_SITUATION(text::fixed(label, LONGUEUR_TITRE));
  s.SET_LABEL_SITUATION(label);
  // Last, because the laws are built from the fields set above.
  creer_lois_armature(s, erreur);
}

// ---- Defaults of a situation ---------------------------------------------

void KVO_SITUATION_ACIER_EC::KVO_FIXER_PARAMETRES_DEFAUT_SITUATION() {
  const std::int32_t code = GET_TYPE_SITUATION_PROJET();
  // No crack width applies to these situations, so the openings keep their current values.
  if (code == ACCIDENT || code == SEISME) return;
  const KVO_MATERIAU_ACIER_EC& m = MATERIAU();
  const std::int32_t c = m.CLASSE_EXPOSITION;
  // Positions 1 and 5 to 8 form one group, 2 to 4 and 9 to 11 the other. A number outside 1 to 11
  // falls in neither and sets no width.
  const bool x0_xc = c == 1 || (c >= 5 && c <= 8);
  const bool xd_xs = (c >= 2 && c <= 4) || (c >= 9 && c <= 11);
  double w = kNonDonneReelArmature;
  // Widths in metres: 0.3 mm for the first group with FISSURATION_BA, 0.2 mm without it, and 0.2
  // mm for the second group with it. The second group without FISSURATION_BA gets none. The values
  // are single-precision ones widened to double, so they do not compare equal to the double
  // literal 0.0003.
  if (x0_xc) w = m.FISSURATION_BA ? double(0.0003f) : double(0.0002f);
  else if (xd_xs && m.FISSURATION_BA) w = double(0.0002f);
  if (!EST_RENSEIGNE_DOUBLE(w)) return;
  OUVERTURE_FISSURE_FREQUENTE = w;
  OUVERTURE_FISSURE_QUASI_PERMANENTE = w;
}

// Derives the whole default set from the code, FYK and the material's options. It must follow
// KVO_FIXER_PARAMETRES_DEFAUT_SITUATION, whose widths it reads, and precede the values given in
// PARA or FISS, which replace some of its results.
void KVO_SITUATION_ACIER_EC::KVO_AFFECTATION_COEFFICENTS_EC() {
  const std::int32_t code = GET_TYPE_SITUATION_PROJET();
  const KVO_MATERIAU_ACIER_EC& m = MATERIAU();
  // Category 2 is PIEU. With FYK = 500 the limit is about 333 MPa for it and 400 MPa otherwise.
  const double ks = m.GET_CATEGORIE_ZONE_SECTION() == 2 ? double(2.0f / 3.0f) : double(0.8f);
  // 1e10 stands for no cap. With the fatigue option, FYK = 500 gives min(400, 300) = 300 MPa.
  const double smax = m.FATIGUE_SIMPLIFIEE ? 300.0 : 1e10;
  const double s = std::min(ks * m.FYK, smax);
  SIGMA_LIM_TRACTION_ELS_CAR = SIGMA_LIM_COMPRESSION_ELS_CAR = s;
  SIGMA_LIM_TRACTION_ELS_QP = SIGMA_LIM_TRACTION_ELS_FRE = s;
  // Compression has a default limit under the characteristic combination alone; these two stay not
  // given unless a COEF_ELS parameter sets them.
  SIGMA_LIM_COMPRESSION_ELS_QP = SIGMA_LIM_COMPRESSION_ELS_FRE = kNonDonneReelArmature;
  const bool durable = code != ACCIDENT && code != SEISME;
  // The width can lower a limit but not raise it: with FYK = 500 and 0.0003 m, min(400, 300) gives
  // 300 MPa, while FYK = 300 keeps its 240 MPa. A width that was not given must be skipped, as its
  // marker is no real opening.
  if (durable && m.FISSURATION_SIMPLIFIEE) {
    // A width of w metres allows 1e6 w MPa.
    if (EST_RENSEIGNE_DOUBLE(OUVERTURE_FISSURE_QUASI_PERMANENTE))
      SIGMA_LIM_TRACTION_ELS_QP = std::min(SIGMA_LIM_TRACTION_ELS_QP, 1e6 * OUVERTURE_FISSURE_QUASI_PERMANENTE);
    if (EST_RENSEIGNE_DOUBLE(OUVERTURE_FISSURE_FREQUENTE))
      SIGMA_LIM_TRACTION_ELS_FRE = std::min(SIGMA_LIM_TRACTION_ELS_FRE, 1e6 * OUVERTURE_FISSURE_FREQUENTE);
  }
  // The reduced factor of 1.0 goes with the accidental and seismic situations; other codes take
  // 1.15.
  COEFFICIENT_PARTIEL_ELU = durable ? double(1.15f) : 1.0;
  MODULE_ELASTICITE = 200000.0;
  // k, eps_ud / eps_uk and eps_uk of the ductility classes A, B, C.
  struct Classe {
    double k, c_ud, eps_uk;
  };
  // Rows follow the ACIER_CLASSE_ codes. For class B, k is 1.08 and the design strain is 0.9 x
  // 0.05 = 0.045.
  constexpr std::array<Classe, 3> classes = {Classe{double(1.05f), double(0.9f), double(0.025f)},
                                             Classe{double(1.08f), double(0.9f), double(0.05f)},
                                             Classe{double(1.15f), double(0.9f), double(0.075f)}};
  // Guards the index below: TYPE_ACIER - 1 must fall within the three rows.
  KVO_ASSERT(m.TYPE_ACIER >= ACIER_CLASSE_A && m.TYPE_ACIER <= ACIER_CLASSE_C,
             " Kvo_Affectation_coefficents_EC:  Cas impossible");
  const Classe& classe = classes[static_cast<std::size_t>(m.TYPE_ACIER - 1)];
  COEFFICIENT_CONTRAINTE_ULT_BIL_ELU = classe.k;
  COEFFICIENT_DEFORMATION_ADM_BIL_ELU = classe.c_ud;
  EPSILON_RUPTURE_BIL_ELU = classe.eps_uk;
  // The plateau law starts from the same strain, but keeps its own field so that PARF_RUPT and
  // BILI_RUPT can each change one without the other.
  EPSILON_RUPTURE_PP_ELU = classe.eps_uk;
}

// ---- Laws: thin members over the steels' component -------------------------

namespace {

// Gathers the situation's current values for the shared steel component. It is rebuilt on each
// call, so a law reflects the fields as they stand then, and nothing has to be refreshed after a
// field changes.
SteelLaws lois_armature(KVO_SITUATION_ACIER_EC& s) {
  SteelLawValues v = valeurs_acier(s, s.MATERIAU().FYK);
  v.epsilon_rupture_pp = s.EPSILON_RUPTURE_PP_ELU;
  // A reinforcing steel has no stress limits of its own for the plateau law, so both are passed as
  // not given.
  v.traction_pp = v.compression_pp = kNonDonneReelArmature;
  v.compression = s.MATERIAU().CONFINE;
  return SteelLaws(membre_acier_passif(), s, v);
}

}  // namespace

// The two entry points used by creer_lois_armature; the members after them expose the individual
// steps of the same component.
void KVO_SITUATION_ACIER_EC::KVO_CREER_LOIS_ACIER_ELU_EC(bool& erreur) { lois_armature(*this).lois_elu(erreur); }
void KVO_SITUATION_ACIER_EC::KVO_CREER_LOIS_ACIER_ELS_EC(bool& erreur) { lois_armature(*this).lois_els(erreur); }
void KVO_SITUATION_ACIER_EC::KVO_CREER_LOIS_ACIER_BILINEAIRES_EC_ELU(std::int32_t n, bool& erreur) {
  lois_armature(*this).lois_bilineaires_elu(n, erreur);
}
void KVO_SITUATION_ACIER_EC::KVO_CREER_LOIS_ACIER_PLASTIQUE_PARFAIT_EC_ELU(std::int32_t n, bool& erreur) {
  lois_armature(*this).lois_plastique_parfait_elu(n, erreur);
}
void KVO_SITUATION_ACIER_EC::KVO_CREER_LOIS_ACIER_LINEAIRES_EC_ELS(std::int32_t n, bool& erreur) {
  lois_armature(*this).lois_lineaires_els(n, erreur);
}
void KVO_SITUATION_ACIER_EC::KVO_CREER_LOIS_ACIER_LINEAIRES_EC_ELS_NON_FISSUREE(std::int32_t n, bool& erreur) {
  lois_armature(*this).lois_lineaires_els_non_fissuree(n, erreur);
}
void KVO_SITUATION_ACIER_EC::KVO_CREER_LOIS_ACIER_BILINEAIRES_EC_ELS(std::int32_t n, bool& erreur) {
  lois_armature(*this).lois_bilineaires_els(n, erreur);
}
// From here the members take the law's figures as arguments instead of reading them from the
// situation, which still supplies the context through lois_armature.
void KVO_SITUATION_ACIER_EC::KVO_CREER_LOI_ACIER_LINEAIRE_EC_ELS(std::int32_t n, double module, double traction,
                                                               double compression, bool avec_compression,
                                                               std::string_view label, bool& erreur) {
  lois_armature(*this).loi_lineaire_els(n, module, traction, compression, avec_compression, label, erreur);
}
void KVO_SITUATION_ACIER_EC::KVO_CREER_LOI_ACIER_PLASTIQUE_PARFAITE_EC_ELS(std::int32_t n, double f, double module,
                                                                         double traction, double compression,
                                                                         double gamma, bool avec_compression,
                                                                         std::string_view label, bool& erreur) {
  lois_armature(*this).loi_plastique_parfaite_els(n, f, module, traction, compression, gamma, avec_compression, label, erreur);
}
void KVO_SITUATION_ACIER_EC::KVO_CREER_LOI_ACIER_PLASTIQUE_PARFAITE_EC_ELU(std::int32_t n, double f, double module,
                                                                         double epsilon_u, double gamma,
                                                                         bool avec_compression,
                                                                         std::string_view label, bool& erreur) {
  lois_armature(*this).loi_plastique_parfaite_elu(n, f, module, epsilon_u, gamma, avec_compression, label, erreur);
}
void KVO_SITUATION_ACIER_EC::KVO_CREER_LOI_ACIER_BILINEAIRE_EC_ELU(std::int32_t n, double f, double module,
                                                                 double epsilon_uk, double k, double c_ud,
                                                                 double gamma, bool avec_compression,
                                                                 std::string_view label, bool& erreur) {
  lois_armature(*this).loi_bilineaire_elu(n, f, module, epsilon_uk, k, c_ud, gamma, avec_compression, label, erreur);
}

// ---- Records -------------------------------------------------------------

KVO_MATERIAU_ACIER_EC& KVO_SITUATION_ACIER_EC::MATERIAU() const {
  // The cast gives null both when no material is attached and when it is of another class, so the
  // one assertion covers both. The material is not owned, and the reference is valid as long as it
  // lives.
  auto* materiau = dynamic_cast<KVO_MATERIAU_ACIER_EC*>(material());
  KVO_ASSERT(materiau != nullptr, " Kvo_Situation_acier_EC : materiau non defini");
  return *materiau;
}

// Returns the element itself, not a copy, so the decoding code can fill in a situation in place
// within the material's list.
KVO_SITUATION_ACIER_EC& KVO_PT_SITUATION_ACIER_EC(UEF_VECTOR_ELEMENT& element) {
  return records::typed_reference<KVO_SITUATION_ACIER_EC>(element, " Kvo_Pt_Situation_acier_EC : Type incorrect");
}

}  // namespace kvo
