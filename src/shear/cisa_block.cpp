// The CISA block: the block keywords, the checks of the section against the
// thin-wall model and the walls of an external steel frame.
#include "shear/cisa_block.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/command_errors.h"
#include "core/element_records.h"
#include "core/point_records.h"
#include "core/text.h"
#include "input/data_bounds.h"
#include "input/data_precision.h"
#include "input/study_as_written.h"
#include "input/typed_reads.h"
#include "loadings/effort_bounds.h"
#include "protocol/block_words.h"
#include "sections/section_lookups.h"
#include "sections/section_queries.h"
#include "sections/shear_contours.h"
#include "shear/drawing_frame.h"
#include "shear/shear_driver.h"
#include "zones/zone.h"

namespace kvo {
namespace {

// Step without DISC (m): leaves every wall shorter than 1000 m in one piece.
constexpr double PAS_DEFAUT = 1000.0;

struct Chargement {
  std::string titre;
  std::array<double, 3> EFFORTS{};  // FY, FZ (MN), MX (MN.m)
  std::array<NombreLu, 3> lus;      // the same as read
};

struct EtatBloc {
  std::string NOM_SECTION;
  std::string TITRE = std::string(kTitleWidth, ' ');
  double pas = PAS_DEFAUT;
  bool brut = true;
  bool titre_vu = false, pas_vu = false, repere_vu = false;
  std::vector<Chargement> chargements;
};

// FY, FZ and MX compare as whole words: the 4 letters read are the two
// letters and two blanks.
bool mot_exact(const std::string& mot, std::string_view attendu) {
  if (mot.size() != kKeywordLetters || mot.compare(0, attendu.size(), attendu) != 0) return false;
  return mot.find_first_not_of(' ', attendu.size()) == std::string::npos;
}

// The effort as the messages name it.
std::string objet_effort(const EtatBloc& etat, const Chargement& chargement) {
  return "Effort " + std::string(text::trim_right(chargement.titre)) + " de la section " +
         std::string(text::trim_right(etat.NOM_SECTION));
}

// Under REPE GEOM an effort is given about the data origin and carried to
// the section's place: what single precision changed in FY, FZ and MX and
// in the section's place (as read against as written) is weighed against
// the effort there, as the loadings' efforts are. In the section's own
// frame (REPE BRUT) the effort moves with the section: nothing is carried.
void controler_precision_efforts(const EtatBloc& etat, const SectionEcrite* section, bool& erreur) {
  if (etat.brut || section == nullptr) return;
  const EtendueSection* boite = &section->lue;
  std::vector<std::optional<NombreLu>> mots;
  const std::vector<NombreLu> lieu = place_section(*section, mots);
  const double y = boite->y_milieu;
  const double z = boite->z_milieu;
  const Porteur porter = [y, z](const std::vector<double>& v) {
    const double yp = v.size() > 3 ? v[3] : y;
    const double zp = v.size() > 4 ? v[4] : z;
    return EffortPorte{{v[0], v[1]}, {v[2] + zp * v[0] - yp * v[1]}};
  };
  for (const Chargement& c : etat.chargements) {
    std::vector<NombreLu> nombres(c.lus.begin(), c.lus.end());
    std::vector<std::string> objets(nombres.size(), objet_effort(etat, c));
    std::vector<std::optional<NombreLu>> nommes(nombres.size());
    for (std::size_t i = 0; i < lieu.size(); ++i) {
      nombres.push_back(lieu[i]);
      objets.push_back("Section " + std::string(text::trim_right(etat.NOM_SECTION)));
      nommes.push_back(mots[i]);
    }
    // Each word of the section moves the place alone along its axis.
    const std::vector<MotDePlace> mots_section = mots_de_place(*section, c.lus.size());
    controler_effort_porte(nombres, objets, porter, boite->etendue, erreur, nommes, mots_section);
    // The torque at the section is printed and gives the torsion stresses
    // alone: it is weighed against itself too, so that a force's rounding
    // carried by the lever of the data origin is named where it moves the
    // torque's figures, however small the torque beside the forces. Its
    // least size is the noise of the forces' own computation at the
    // section (kBruitCalcul of them), so that a torque of nothing is not
    // weighed against nothing; a change is warned of, never refused (the
    // effort as a whole is weighed above).
    const Porteur couple = [&porter](const std::vector<double>& v) {
      return EffortPorte{{}, porter(v).moments};
    };
    const double forces = std::max(std::fabs(c.lus[0].valeur_ecrite()), std::fabs(c.lus[1].valeur_ecrite()));
    controler_effort_porte(nombres, objets, couple, boite->etendue, erreur, nommes, mots_section,
                           {kBruitCalcul / kEcartAvertissement * forces * boite->etendue, false});
  }
}

void lire_chargement(EtatBloc& etat, bool& erreur) {
  Chargement chargement;
  chargement.titre = std::string(kTitleWidth, ' ');
  KVO_DECODER_TITRE(chargement.titre, erreur);
  constexpr std::array<std::string_view, 3> composantes{"FY", "FZ", "MX"};  // order of EFFORTS
  for (std::size_t i = 0; i < composantes.size() && !erreur; ++i) {
    std::string mot;
    AND_LIRE_DEB_NOM(mot, static_cast<int>(kKeywordLetters), erreur);
    if (erreur) return;
    if (!mot_exact(mot, composantes[i])) {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
      return;
    }
    if (AND_LIRE_REEL_D(chargement.EFFORTS[i], Grandeur::effort, composantes[i], objet_effort(etat, chargement),
                        erreur))
      chargement.lus[i] = dernier_nombre_lu();
  }
  if (erreur) return;
  etat.chargements.push_back(chargement);
}

void lire_repere(EtatBloc& etat, bool& erreur) {
  std::string mot;
  AND_LIRE_DEB_NOM(mot, static_cast<int>(kKeywordLetters), erreur);
  if (erreur) return;
  if (same_keyword(mot, "BRUT"))
    etat.brut = true;
  else if (same_keyword(mot, "GEOM"))
    etat.brut = false;
  else
    KVO_ATTRIBUT_INCORRECT(mot, erreur);
}

// The keywords after the section name, up to the end word.
void lire_mots_clefs(EtatBloc& etat, bool& erreur) {
  while (!erreur) {
    std::string mot;
    AND_LIRE_DEB_NOM(mot, static_cast<int>(kKeywordLetters), erreur);
    if (erreur) return;
    if (same_keyword(mot, "TITR")) {
      KVO_NON_REPETITION_MOT_CLEF(etat.titre_vu, mot, erreur);
      etat.titre_vu = true;
      if (!erreur) KVO_DECODER_TITRE(etat.TITRE, erreur);
    } else if (same_keyword(mot, "DISC")) {
      KVO_NON_REPETITION_MOT_CLEF(etat.pas_vu, mot, erreur);
      etat.pas_vu = true;
      if (!erreur) AND_LIRE_REEL_D(etat.pas, Grandeur::coordonnee, "DISC", erreur);
      if (!erreur) KVO_ASSERT_COMMANDE(etat.pas > 0.0, "Pas de discretisiation négatif", erreur);
    } else if (same_keyword(mot, "REPE")) {
      KVO_NON_REPETITION_MOT_CLEF(etat.repere_vu, mot, erreur);
      etat.repere_vu = true;
      if (!erreur) lire_repere(etat, erreur);
    } else if (same_keyword(mot, "EFFO")) {
      lire_chargement(etat, erreur);
    } else if (same_keyword(mot, "FIN_")) {
      KVO_CONTROLE_MOT_FIN("FIN_CISA");
      return;
    } else {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
    }
  }
}

// The checks of the section, every failing one reported. Returns whether
// the section has a morphology and its number of top-level frames.
void controler_section(const EtatBloc& etat, bool& morphologie, std::int32_t& n_ext, bool& erreur) {
  morphologie = KVO_EXISTE_MORPHOLOGIE_SECTION(etat.NOM_SECTION);
  const std::int32_t n_all = KVO_GET_NOMBRE_TYPE_ZONE_SECTION(etat.NOM_SECTION, TYPE_SC2_PROFILS, true);
  n_ext = KVO_GET_NOMBRE_TYPE_ZONE_SECTION(etat.NOM_SECTION, TYPE_SC2_PROFILS, false);
  const std::int32_t n_cont = KVO_GET_NOMBRE_TYPE_ZONE_SECTION(etat.NOM_SECTION, TYPE_SC2_CONTOUR, false);
  KVO_ASSERT_COMMANDE(!(n_ext > 0 && n_cont > 0),
                      "Cisaillement/Torsion: La section ne doit comporter qu'une charpente exterieure ou bien qu'un "
                      "contour",
                      erreur);
  KVO_ASSERT_COMMANDE(n_ext == n_all,
                      "Cisaillement/Torsion: La section ne doit pas comporter de charpente interieure a un contour",
                      erreur);
  KVO_ASSERT_COMMANDE(n_cont < 2, "Cisaillement/Torsion: La section ne doit comporter qu'un contour", erreur);
  if (n_ext == 0 && n_cont == 1)
    KVO_ASSERT_COMMANDE(morphologie, "Cisaillement/Torsion: une morphologie doit etre associee au contour", erreur);
  // Without a contour or a frame there is no wall to compute.
  KVO_ASSERT_COMMANDE(n_ext > 0 || n_cont > 0,
                      "Cisaillement/Torsion: La section doit comporter un contour ou une charpente exterieure", erreur);
  if (!erreur && n_ext > 1)
    KVO_MESSAGE_AVERTISSEMENT("Cisaillement/Torsion: seule la premiere charpente exterieure est prise en compte");
}

// The walls of the block's section (those of its external frame, and its
// morphology where it has one) with each point at its place in the section
// given (as written, or as written but for some coordinates): each point of
// the frame's walls and of the contours takes the place of the section's
// point it copies, found by its engine number.
void placer_parois(const std::string& nom_section, std::int32_t n_ext, const CIS_MORPHOLOGIE_SECTION* morphologie,
                   const SectionEcrite& section, CIS_DEFINITION_SECTION_EN_PAROIS& parois,
                   std::optional<CIS_MORPHOLOGIE_SECTION>& morphologie_placee) {
  const auto placer = [&](std::int32_t numero_sc2, double& y, double& z) {
    if (const auto place = point_ecrit(section, numero_sc2)) {
      y = (*place)[0];
      z = (*place)[1];
    }
  };
  parois = CIS_DEFINITION_SECTION_EN_PAROIS{};
  if (n_ext > 0) {
    KVO_LIRE_CHARPENTE_EXTERNE(nom_section, parois);
    // The junctions are the frame's points, in its order.
    const KVO_CHARPENTE& charpente = KVO_GET_PT_CHARPENTE_EXTERNE(nom_section);
    for (std::int32_t i = 1; i <= VECTOR_NOMBRE(parois.M_POINTS_JONCTION); ++i) {
      auto& point = static_cast<CIS_POINT_JONCTION_PAROIS&>(VECTOR_POINTER(parois.M_POINTS_JONCTION, i));
      placer(KVO_CP_POINT(*charpente.m_les_points.element(i)).m_le_numero_sc2, point.COORDONNEE_Y,
             point.COORDONNEE_Z);
    }
  }
  morphologie_placee.reset();
  if (morphologie == nullptr) return;
  morphologie_placee = *morphologie;
  for (std::int32_t c = 1; c <= VECTOR_NOMBRE(morphologie_placee->LES_CONTOURS); ++c) {
    auto& contour = static_cast<CIS_CONTOUR&>(VECTOR_POINTER(morphologie_placee->LES_CONTOURS, c));
    // A contour is its zone's points, each by its number in the zone.
    const KVO_ZONE* zone = zone_de(KVO_GET_PT_NOM_ZONE_SECTION(nom_section, contour.NOM_CONTOUR));
    if (zone == nullptr) continue;
    std::map<std::int32_t, std::int32_t> numeros_sc2;
    for (std::int32_t i = 1; i <= VECTOR_NOMBRE(zone->m_les_points); ++i)
      if (const KVO_POINT* p = records::exact<KVO_POINT>(zone->m_les_points.element(i)))
        numeros_sc2.try_emplace(p->m_le_numero, p->m_le_numero_sc2);
    for (std::int32_t i = 1; i <= VECTOR_NOMBRE(contour.LES_POINTS); ++i) {
      auto& point = static_cast<CIS_POINT_CONTOUR&>(VECTOR_POINTER(contour.LES_POINTS, i));
      if (const auto it = numeros_sc2.find(point.NUMERO); it != numeros_sc2.end())
        placer(it->second, point.Y, point.Z);
    }
  }
  morphologie_placee->CIS_CALCUL_EMPRISE_CONTOUR();
}

void calculer(const EtatBloc& etat, const SectionEcrite* section_comme_ecrite, bool morphologie_existe,
              std::int32_t n_ext, bool& erreur) {
  CIS_DEFINITION_SECTION_EN_PAROIS parois;
  if (n_ext > 0) KVO_LIRE_CHARPENTE_EXTERNE(etat.NOM_SECTION, parois);
  CIS_MORPHOLOGIE_SECTION* morphologie =
      morphologie_existe ? &KVO_GET_PT_MORPHOLOGIE(etat.NOM_SECTION) : nullptr;
  // A section that single precision moved is computed a second time as
  // written, to say what it would print otherwise, and as written but for
  // the coordinates whose rounding moves a figure, to name them all: its
  // walls placed each time on a copy of the morphology, whose points the
  // calculation leaves as read. Declared before the section's release,
  // which forgets the sections computed from it.
  GeometrieEcrite ecrite;
  // The section object is released whatever happens in between.
  struct Liberation {
    ~Liberation() { CIS_DETRUIRE_CISAILLEMENT_SECTION(); }
  } liberation;
  const bool comparer = section_comme_ecrite != nullptr && section_comme_ecrite->deplacee();
  if (comparer) {
    ecrite.section = section_comme_ecrite;
    ecrite.etendue = section_comme_ecrite->lue.etendue;
    // Read away from the origin (moved past half a unit of its extent's
    // last place: a 4 m plate at 13 m), a section's tables are weighed to
    // the noise of their search-free computation.
    if (section_comme_ecrite->deplacee_au_dela_de(0.5 * static_cast<double>(std::numeric_limits<float>::epsilon())))
      ecrite.bruit = kBruitCalculDirect;
    ecrite.placer = [&etat, n_ext, morphologie](const SectionEcrite& section, CIS_DEFINITION_SECTION_EN_PAROIS& placees,
                                                std::optional<CIS_MORPHOLOGIE_SECTION>& morphologie_placee) {
      placer_parois(etat.NOM_SECTION, n_ext, morphologie, section, placees, morphologie_placee);
    };
  }
  // The load sets whose stresses follow, told to the drawings first.
  chargements_cisaillement().clear();
  if (etat.repere_vu)
    for (const Chargement& c : etat.chargements)
      chargements_cisaillement().push_back({etat.brut, c.EFFORTS[0], c.EFFORTS[1], c.EFFORTS[2]});
  CIS_CALCUL_CARACTERISTIQUES_CISAILLEMENT_TORSION(etat.NOM_SECTION, etat.TITRE, morphologie, parois, etat.pas,
                                                   erreur, comparer ? &ecrite : nullptr);
  if (erreur || etat.chargements.empty()) return;
  KVO_ASSERT_COMMANDE(etat.repere_vu, "Cisaillement/Torsion: efforts appliques et  Repere non defini", erreur);
  if (erreur) return;
  for (const Chargement& c : etat.chargements) {
    if (erreur) return;
    // The effort as written: each component as its words give it.
    std::array<double, 3> ecrits = c.EFFORTS;
    for (std::size_t k = 0; k < ecrits.size(); ++k)
      if (c.lus[k].simple && std::isfinite(c.lus[k].ecrite)) ecrits[k] += c.lus[k].ecrite - c.lus[k].lue;
    CIS_CALCUL_CONTRAINTES_SOUS_CHARGEMENT(etat.NOM_SECTION, c.titre, etat.brut, c.EFFORTS[0], c.EFFORTS[1],
                                           c.EFFORTS[2], erreur, &ecrits);
  }
}

void traiter_bloc(BlockRun&, bool& erreur) { KVO_TRAITER_CISAILLEMENT(erreur); }

}  // namespace

void KVO_TRAITER_CISAILLEMENT(bool& erreur) {
  EtatBloc etat;
  std::string mot;
  AND_LIRE_DEB_NOM(mot, static_cast<int>(kKeywordLetters), erreur);
  if (erreur) return;
  if (!same_keyword(mot, "SECT")) {
    KVO_ATTRIBUT_INCORRECT(mot, erreur);
    return;
  }
  AND_LIRE_NOM(etat.NOM_SECTION, static_cast<int>(LONGUEUR_NOM), erreur);
  if (erreur) return;
  if (!KVO_EXISTE_SECTION(etat.NOM_SECTION)) {
    KVO_ERREUR_COMMANDE("Section non definie : " + etat.NOM_SECTION, erreur);
    return;
  }
  lire_mots_clefs(etat, erreur);
  if (erreur) return;
  // The section as written, taken once for the block.
  const SectionEcrite* ecrite = section_ecrite(etat.NOM_SECTION);
  controler_precision_efforts(etat, ecrite, erreur);
  // After a precision refusal the block is read only to weigh its efforts.
  if (erreur || pesee_seule()) return;
  bool morphologie = false;
  std::int32_t n_ext = 0;
  controler_section(etat, morphologie, n_ext, erreur);
  if (erreur) return;
  calculer(etat, ecrite, morphologie, n_ext, erreur);
}

void KVO_LIRE_CHARPENTE_EXTERNE(std::string_view nom_section, CIS_DEFINITION_SECTION_EN_PAROIS& parois) {
  parois = CIS_DEFINITION_SECTION_EN_PAROIS{};
  const KVO_CHARPENTE& charpente = KVO_GET_PT_CHARPENTE_EXTERNE(nom_section);
  for (std::int32_t k = 1; k <= VECTOR_NOMBRE(charpente.m_les_points); ++k) {
    const KVO_POINT point = KVO_CP_POINT(*charpente.m_les_points.element(k));
    CIS_POINT_JONCTION_PAROIS jonction;
    jonction.NUMERO_POINT = point.m_le_numero;
    jonction.COORDONNEE_Y = point.m_le_y;
    jonction.COORDONNEE_Z = point.m_le_z;
    VECTOR_AJOUTER(parois.M_POINTS_JONCTION, jonction);
  }
  for (std::int32_t k = 1; k <= VECTOR_NOMBRE(charpente.m_les_profils); ++k) {
    const KVO_PROFIL profil = KVO_CP_PROFIL(*charpente.m_les_profils.element(k));
    CIS_PAROI paroi;
    paroi.NUMERO_PAROI = profil.m_le_numero;
    paroi.NUMERO_POINT_DEBUT_PAROI = profil.m_la_position_origine;
    paroi.NUMERO_POINT_FIN_PAROI = profil.m_la_position_extremite;
    paroi.PT_POINT_DEBUT_PAROI =
        &static_cast<CIS_POINT_JONCTION_PAROIS&>(VECTOR_POINTER(parois.M_POINTS_JONCTION, profil.m_la_position_origine));
    paroi.PT_POINT_FIN_PAROI = &static_cast<CIS_POINT_JONCTION_PAROIS&>(
        VECTOR_POINTER(parois.M_POINTS_JONCTION, profil.m_la_position_extremite));
    paroi.EPAISSEUR_DEBUT_PAROI = profil.m_l_epaisseur;
    paroi.EPAISSEUR_FIN_PAROI = profil.m_l_epaisseur;
    VECTOR_AJOUTER(parois.M_PAROIS, paroi);
  }
}

void register_shear_blocks() { register_block_routine("CISA", &traiter_bloc); }

}  // namespace kvo
