// The MATE BETO block: the concrete's attributes, its SITU sub-blocks and, at
// FIN_MATE, the default situations of the design situations not given.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/command_errors.h"
#include "core/not_given.h"
#include "input/data_bounds.h"
#include "input/typed_reads.h"
#include "materials/concrete.h"
#include "materials/situation_codes.h"
#include "materials/situation_reading.h"
#include "protocol/block_words.h"

namespace kvo {

namespace {

// A marker holds the "not given" sentinel rather than 0, so fin_bloc can test prec with the same
// macro family that tests the title and FCK.
constexpr std::int32_t kDonne = 1;
constexpr std::int32_t kNonDonne = HUGE_NON_RENSEIGNE<std::int32_t>;

// The already-given markers of the attributes that must precede the first
// SITU sub-block.
struct Marqueurs {
  std::int32_t prec = kNonDonne, fati = kNonDonne, sect = kNonDonne, cime = kNonDonne;
  std::int32_t type = kNonDonne, rayo = kNonDonne, humi = kNonDonne, expo = kNonDonne;

  // Called once a SITU sub-block has been created: marking all eight as given closes the
  // attributes that a situation depends on. The title and FCK have no marker here, since their own
  // value shows whether they were given.
  void tous() { prec = fati = sect = cime = type = rayo = humi = expo = kDonne; }
};

// In these tables the rank of a word, counted from 1, is the value that gets stored or compared:
// OUI reads as 1, and R in kCiments is stored as 2. The order must therefore agree with constants
// such as CIMENT_R and BETON_ORDINAIRE; insert or move nothing without checking them.
constexpr std::array<std::string_view, 2> kOuiNon = {"OUI", "NON"};
constexpr std::array<std::string_view, 3> kSections = {"NORM", "PIEU", "CAIS"};
constexpr std::array<std::string_view, 3> kTypes = {"NORM", "SANS", "AVEC"};
constexpr std::array<std::string_view, 3> kCiments = {"N", "R", "S"};
constexpr std::array<std::string_view, 3> kFatigues = {"TOUS", "COMP", "TRAC"};
// Order of the exposure codes 1 to 11.
constexpr std::array<std::string_view, 11> kExpositions = {"X0",  "XD1", "XD2", "XD3", "XC1", "XC2",
                                                           "XC3", "XC4", "XS1", "XS2", "XS3"};

// A high-performance concrete needs a class R cement and a relative humidity
// of at most 80 for its creep: checked before its first situation is made.
void controle_bhp(const KVO_MATERIAU_BETON_EC& m, bool& erreur) {
  // Ordinary concrete has neither restriction. The other two types must pass both conditions
  // below.
  if (m.type_beton == BETON_ORDINAIRE) return;
  KVO_ASSERT_COMMANDE(dans_plage(m.humidite_relative, Champ::humidite_bhp),
                      "Coefficient_fluage_BHP :La valeur d'humidite relative max pour le cas des BHP est 80", erreur);
  KVO_ASSERT_COMMANDE(m.type_ciment == CIMENT_R,
                      "Coefficient_fluage_BHP :Le type de ciment recommande pour les BHP est la classe R", erreur);
}

// The decoder's state for one block.
struct EtatBloc {
  // Starts as the "not given" text, which is what lets fin_bloc detect a block without TITR.
  std::string titre = texte_non_renseigne(LONGUEUR_TITRE);
  Marqueurs marqueurs;
  // Set by whichever comes first, a SITU sub-block or FIN_MATE, so the high-performance check runs
  // once per block.
  bool bhp_controle = false;
};

// FCK is its own marker: the repetition test looks at the value already held by the material. The
// new value goes through a local and reaches the material only after a successful read.
void lire_fck(KVO_MATERIAU_BETON_EC& m, bool& erreur) {
  KVO_NON_REPETITION_DOUBLE("FCK", m.GET_FCK(), erreur);
  if (erreur) return;
  double valeur = 0.0;
  const bool lue = AND_LIRE_REEL_D(valeur, Grandeur::contrainte, "FCK", erreur, [](double fck, bool& e) {
    // The side on which the value leaves its range selects the message; a value inside the range
    // raises none.
    const Ecart ecart = ecart_plage(fck, Champ::resistance_beton);
    if (ecart == Ecart::sous)
      KVO_ERREUR_COMMANDE(" Attribut FCK incorrect : <=0 ", e);
    else if (ecart == Ecart::au_dessus)
      KVO_ERREUR_COMMANDE(" Attribut FCK incorrect : > 90", e);
  });
  if (!lue) return;
  m.SET_FCK(valeur);
}

// FATI takes two words, the case and then OUI or NON, and sets both fatigue flags whatever the
// case.
void lire_fatigue(KVO_MATERIAU_BETON_EC& m, bool& erreur) {
  const std::int32_t cas = lire_valeur(kFatigues, erreur);
  if (erreur) return;
  const std::int32_t oui_non = lire_valeur(kOuiNon, erreur);
  if (erreur) return;
  const bool oui = oui_non == 1;
  // COMP and TRAC are exclusive: the flag not named gets the opposite answer. COMP OUI gives
  // compression true and traction false; COMP NON gives false and true, the same result as TRAC
  // OUI.
  switch (cas) {
    case 1: m.fatigue_compression = oui; m.fatigue_traction = oui; break;
    case 2: m.fatigue_compression = oui; m.fatigue_traction = !oui; break;
    default: m.fatigue_compression = !oui; m.fatigue_traction = oui; break;
  }
}

// FCK must already be known here, because the situation's EC2 properties are built from it.
void lire_situation(KVO_MATERIAU_BETON_EC& m, EtatBloc& e, bool& erreur) {
  KVO_ASSERT_COMMANDE(EST_RENSEIGNE_DOUBLE(m.GET_FCK()), "FCK doit etre renseigne avant l'option Situation", erreur);
  if (erreur) return;
  if (!e.bhp_controle) {
    // Raised before the check, so that the check is not attempted twice. Once is enough, as the
    // humidity, cement and concrete type are closed to change when the first situation is made.
    e.bhp_controle = true;
    controle_bhp(m, erreur);
    if (erreur) return;
  }
  // The situation is added first and then decoded in place through a reference to the last
  // element. A failed decoding leaves it in the list; the error flag then ends the block.
  m.AJOUTER_SITUATION_MATERIAU(KVO_SITUATION_BETON_EC{});
  KVO_SITUATION_BETON_EC& s = KVO_PT_SITUATION_BETON_EC(m.POINTER_SITUATION_MATERIAU_DERNIER());
  // Must come before control returns to the material's keyword loop, so that later attributes
  // can't contradict a situation already decoded.
  e.marqueurs.tous();
  s.SET_TITRE_MATERIAU(e.titre);
  s.SET_NOM_MATERIAU(m.GET_NOM_MATERIAU());
  s.SET_NUMERO_MATERIAU_SC2(m.GET_NUMERO_MATERIAU_SC2());
  // The count is taken after the addition, so the first situation gets number 1, the second 2.
  s.SET_NUMERO_ORDRE_SITUATION(VECTOR_NOMBRE(m.m_les_situations));
  s.DECODER(erreur);
  if (!erreur) m.CONTROLE_SITUATIONS_MATERIAU(erreur);
}

// The title, FCK and the prestress answer are mandatory; the other attributes may be left out.
void fin_bloc(KVO_MATERIAU_BETON_EC& m, EtatBloc& e, bool& erreur) {
  KVO_CONTROLE_MOT_FIN("FIN_MATE");
  KVO_ASSERT_RENSEIGNE_CHAINE(e.titre, "Titre", erreur);
  KVO_ASSERT_RENSEIGNE_DOUBLE(m.GET_FCK(), "FCK", erreur);
  KVO_ASSERT_RENSEIGNE_INTEGER(e.marqueurs.prec, "PRECONTRAINT", erreur);
  if (erreur) return;
  // Reached with the flag still false when the block has no SITU. The check is then due here,
  // before the default situations are made.
  if (!e.bhp_controle) {
    e.bhp_controle = true;
    controle_bhp(m, erreur);
    if (erreur) return;
  }
  creer_situations_manquantes(m, &KVO_MATERIAU_BETON_EC::KVO_CREER_SITUATION_BETON, erreur);
}

}  // namespace

// Reads one keyword per turn and dispatches on it. The loop ends on the end word or on the first
// error, whether a branch returns at once or just leaves erreur set for the loop condition.
// Reinforced concrete is the starting type, and PREC may change it.
void KVO_MATERIAU_BETON_EC::DECODER(bool& erreur) {
  SET_TYPE_MATERIAU(BETON_ARME);
  EtatBloc e;
  Marqueurs& mq = e.marqueurs;
  while (!erreur) {
    const std::string mot = lire_mot_clef(erreur);
    if (erreur) return;
    if (same_keyword(mot, "TITR")) {
      if (lire_titre_unique(e.titre, erreur)) SET_TITRE_MATERIAU(e.titre);
    } else if (same_keyword(mot, "FCK")) {
      lire_fck(*this, erreur);
    } else if (same_keyword(mot, "HUMI")) {
      if (!premiere_fois("HUMI", mq.humi, erreur)) return;
      if (!AND_LIRE_REEL_D(humidite_relative, Grandeur::pourcentage, "HUMI", erreur)) return;
      // By its message the check accepts values above 50 and up to 100. The stricter limit of 80
      // for high-performance concrete has to wait for controle_bhp, since TYPE may follow HUMI.
      if (!dans_plage(humidite_relative, Champ::humidite))
        KVO_ERREUR_COMMANDE(" Attribut humidite incorrect : <= 50 ou > 100", erreur);
    } else if (same_keyword(mot, "RAYO")) {
      if (!premiere_fois("RAYO", mq.rayo, erreur)) return;
      if (!AND_LIRE_REEL_D(rayon_moyen, Grandeur::dimension, "RAYO", erreur)) return;
      if (!dans_plage(rayon_moyen, Champ::rayon_moyen))
        KVO_ERREUR_COMMANDE(" Attribut rayon moyen incorrect : <=0.01 ou > 10", erreur);
    } else if (same_keyword(mot, "SECT")) {
      // Here the word is read before the repetition test, and it is kept so that the error can
      // quote it. position returns 0 for a word outside the table.
      const std::string valeur = lire_mot_clef(erreur);
      if (erreur || !premiere_fois("SECT", mq.sect, erreur)) return;
      const std::int32_t p = position(valeur, kSections);
      if (p == 0) KVO_ATTRIBUT_INCORRECT(valeur, erreur);
      else SET_CATEGORIE_ZONE_SECTION(p);
    } else if (same_keyword(mot, "PREC")) {
      if (!premiere_fois("PREC", mq.prec, erreur)) return;
      const std::int32_t p = lire_valeur(kOuiNon, erreur);
      if (erreur) return;
      // The flag and the material type express the same choice and must change together.
      precontraint = p == 1;
      SET_TYPE_MATERIAU(precontraint ? BETON_PRECONTRAINT : BETON_ARME);
    } else if (same_keyword(mot, "FATI")) {
      if (!premiere_fois("FATI", mq.fati, erreur)) return;
      lire_fatigue(*this, erreur);
    } else if (same_keyword(mot, "TYPE")) {
      if (!premiere_fois("TYPE", mq.type, erreur)) return;
      // Read into a local so that a refused word leaves type_beton as it was; CIME and EXPO do the
      // same.
      const std::int32_t p = lire_valeur(kTypes, erreur);
      if (!erreur) type_beton = p;
    } else if (same_keyword(mot, "CIME")) {
      if (!premiere_fois("CIME", mq.cime, erreur)) return;
      const std::int32_t p = lire_valeur(kCiments, erreur);
      if (!erreur) type_ciment = p;
    } else if (same_keyword(mot, "EXPO")) {
      if (!premiere_fois("EXPO", mq.expo, erreur)) return;
      const std::int32_t p = lire_valeur(kExpositions, erreur);
      if (!erreur) classe_exposition = p;
    } else if (same_keyword(mot, "SITU")) {
      // Consumes the whole sub-block through the situation's own DECODER, after which the loop
      // resumes with the material's next keyword.
      lire_situation(*this, e, erreur);
    } else if (same_keyword(mot, "FIN_")) {
      fin_bloc(*this, e, erreur);
      return;
    } else {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
    }
  }
}

}  // namespace kvo
