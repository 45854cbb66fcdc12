/*
 * Reads the sections of the command file, registers them by name and mirrors each one in the
 * engine. A SECT block creates and registers the section first, decodes its zones and morphology
 * word by word, then lists its zones and materials, compares its coordinates with the values as
 * written and checks its geometry. The registry lives in one shared context, which owns the
 * sections and keeps a name index built as lookups need it; each section keeps a similar index of
 * its own zones. Both indexes hold positions and not pointers, and a hit is checked against the
 * current name before it is trusted.
 */
#include "sections/section.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/command_errors.h"
#include "core/not_given.h"
#include "core/point_records.h"
#include "core/run_context.h"
#include "core/text.h"
#include "engine/engine.h"
#include "input/data_precision.h"
#include "input/study_as_written.h"
#include "input/typed_reads.h"
#include "materials/material.h"
#include "materials/material_lookups.h"
#include "protocol/block_table.h"
#include "protocol/block_words.h"
#include "sections/section_edition.h"
#include "sections/shear_contours.h"
#include "zones/reinforcement_layout.h"
#include "zones/zone.h"
#include "zones/zone_checks.h"
#include "zones/zone_tree.h"

namespace kvo {
namespace {

// A local static is built on first call, so the context is ready even for code that runs during
// static initialisation.
SectionsContext& state() {
  static SectionsContext context;
  return context;
}

// Its initialiser is what matters: it hands reset_sections to the run context before the program's
// own work begins. The flag itself is not read here.
const bool registered = register_run_context("sections", &reset_sections);

void decoder_bloc(BlockRun& /*run*/, bool& erreur) { KVO_DECODER_CREER_SECTION(erreur); }

void editer_bloc(BlockRun& /*run*/, bool& erreur) { KVO_EDITER_DESSINER_SECTIONS(erreur); }

// Pairs each zone of the original tree with its copy, walking both in the
// same order.
void apparier(const KVO_ZONE_GENERALISEE& original, KVO_ZONE_GENERALISEE& copie,
              std::vector<std::pair<const KVO_ZONE_GENERALISEE*, KVO_ZONE_GENERALISEE*>>& paires) {
  // Relies on the copy holding its sub-zones at the same positions as the original. A position
  // where either side has no zone is skipped with everything below it.
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(original.m_les_sous_zones); ++i) {
    const auto* a = records::exact<KVO_ZONE_GENERALISEE_POINTEUR>(original.m_les_sous_zones.element(i));
    auto* b = dynamic_cast<KVO_ZONE_GENERALISEE_POINTEUR*>(copie.m_les_sous_zones.element(i));
    if (a == nullptr || b == nullptr || a->m_la_zone == nullptr || b->m_la_zone == nullptr) continue;
    paires.emplace_back(a->m_la_zone, b->m_la_zone);
    apparier(*a->m_la_zone, *b->m_la_zone, paires);
  }
}

// Visits the direct sub-zones and does not go down their trees. The section is const but the zones
// are reached through pointers, so a visitor may modify them.
template <class Visit>
void pour_chaque_zone_premier_niveau(const KVO_SECTION& section, Visit&& visit) {
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(section.m_les_sous_zones); ++i)
    if (KVO_ZONE* zone = zone_de(section.m_les_sous_zones.element(i))) visit(*zone);
}

// The axis word after SYME: Y 1, Z 2, YZ 3 (the mirrored coordinates of
// the partial zones: z, y, both).
void decoder_symetrie(KVO_SECTION& section, bool& erreur) {
  std::string axe;
  AND_LIRE_DEB_NOM(axe, static_cast<int>(kKeywordLetters), erreur);
  if (erreur) return;
  const char* const axes[] = {"Y", "Z", "YZ"};
  for (std::int32_t code = 1; code <= 3; ++code) {
    if (text::same(axe, axes[code - 1])) {
      section.SET_SYMETRIE(code);
      return;
    }
  }
  KVO_ATTRIBUT_INCORRECT(text::fixed(axe, kKeywordLetters), erreur);
}

bool est_beton(std::string_view nom_materiau) {
  const std::int32_t type = KVO_TYPE_MATERIAU(nom_materiau);
  return type == BETON_ARME || type == BETON_PRECONTRAINT;
}

// Leaves out names not given and names already present, so the list keeps one entry per material,
// in order of first appearance.
void ajouter_nom(UEF_VECTOR& noms, std::string_view nom) {
  if (!EST_RENSEIGNE_CHAINE(nom) || KVO_EXISTE_NOM(noms, nom)) return;
  KVO_NOM element;
  element.m_le_nom = text::fixed(nom, LONGUEUR_NOM);
  VECTOR_AJOUTER(noms, element);
}

// The position of the name in the registry (0 when none), after indexing
// the sections registered since the last lookup.
std::int32_t chercher_position(SectionsContext& s, const std::string& cle) {
  const std::int32_t n = VECTOR_NOMBRE(s.LES_SECTIONS);
  // Fewer sections than were indexed means the registry was emptied or replaced, and the stored
  // positions no longer mean anything.
  if (s.sections_indexees > n) {
    s.positions_par_nom.clear();
    s.sections_indexees = 0;
  }
  // With 3 sections indexed and 5 registered, only positions 4 and 5 are read. emplace keeps an
  // existing key, so the first section of a name wins.
  for (std::int32_t i = s.sections_indexees + 1; i <= n; ++i) {
    const auto* reference = records::exact<KVO_ZONE_GENERALISEE_POINTEUR>(s.LES_SECTIONS.element(i));
    if (reference != nullptr && reference->m_la_zone != nullptr)
      s.positions_par_nom.emplace(cle_nom_zone(reference->m_la_zone->GET_NOM_ZONE()), i);
  }
  s.sections_indexees = n;
  const auto trouve = s.positions_par_nom.find(cle);
  return trouve == s.positions_par_nom.end() ? 0 : trouve->second;
}

// The record at the position of the registry when it has the name.
KVO_ZONE_GENERALISEE* zone_nommee(const SectionsContext& s, std::int32_t position, const std::string& cle) {
  // The index may be older than the registry, so the position and the name are both checked again
  // before the record is returned.
  if (position > VECTOR_NOMBRE(s.LES_SECTIONS)) return nullptr;
  const auto* reference = records::exact<KVO_ZONE_GENERALISEE_POINTEUR>(s.LES_SECTIONS.element(position));
  if (reference == nullptr || reference->m_la_zone == nullptr) return nullptr;
  return text::same(reference->m_la_zone->GET_NOM_ZONE(), cle) ? reference->m_la_zone : nullptr;
}

}  // namespace

SectionsContext& sections() { return state(); }

// Replacing the context destroys the sections it owns along with the registry and its index, so a
// pointer obtained earlier from KVO_GET_PT_SECTION must not be used after this call.
void reset_sections() { state() = SectionsContext{}; }

// The member copies still lead to the original: TOUTES_LES_ZONES refers to its zones, and the
// copied zones may name it as their section or mother. The body redirects these links with the
// pairs of original and copied zones. The index of zones by name is not copied here.
KVO_SECTION::KVO_SECTION(const KVO_SECTION& other)
    : ClonableZone<KVO_SECTION>(other),
      TOUTES_LES_ZONES(other.TOUTES_LES_ZONES),
      TOUS_LES_MATERIAUX(other.TOUS_LES_MATERIAUX),
      EMPRISE_Y(other.EMPRISE_Y),
      EMPRISE_Z(other.EMPRISE_Z),
      MATERIAU_PRINCIPAL(other.MATERIAU_PRINCIPAL),
      MORPHOLOGIE(other.MORPHOLOGIE) {
  std::vector<std::pair<const KVO_ZONE_GENERALISEE*, KVO_ZONE_GENERALISEE*>> paires;
  apparier(other, *this, paires);
  for (auto& [original, copie] : paires) {
    if (KVO_ZONE* zone = zone_de(copie)) {
      // Only links to the section itself are moved here. A zone whose mother is another zone keeps
      // the link it received when its tree was copied.
      if (zone->m_la_section == &other) zone->m_la_section = this;
      if (zone->m_la_zone_mere == &other) zone->m_la_zone_mere = this;
    }
  }
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(TOUTES_LES_ZONES); ++i) {
    auto* reference = dynamic_cast<KVO_ZONE_GENERALISEE_POINTEUR*>(TOUTES_LES_ZONES.element(i));
    if (reference == nullptr) continue;
    // Swaps the reference to an original zone for its copy. Left as it was, a walk over the copy's
    // list would read and modify the zones of the original section.
    for (auto& [original, copie] : paires)
      if (reference->m_la_zone == original) {
        reference->m_la_zone = copie;
        break;
      }
  }
}

namespace {

// The points of the zone's sub-zones, at every level: their engine number
// and their coordinates (those given).
void points_section(const KVO_ZONE_GENERALISEE& zone, std::vector<PointSection>& points) {
  pour_chaque_sous_zone_de(zone, [&](const KVO_ZONE& sous_zone) {
    for (std::int32_t i = 1; i <= VECTOR_NOMBRE(sous_zone.m_les_points); ++i) {
      const KVO_POINT p = KVO_CP_POINT(*sous_zone.m_les_points.element(i));
      // A coordinate that is infinite, not a number or not given would spoil the comparison with
      // the values as written, so the whole point is left out, even when its other coordinate is
      // good.
      if (!std::isfinite(p.m_le_y) || !std::isfinite(p.m_le_z) || !EST_RENSEIGNE_DOUBLE(p.m_le_y) ||
          !EST_RENSEIGNE_DOUBLE(p.m_le_z))
        continue;
      points.push_back({p.m_le_numero_sc2, p.m_le_y, p.m_le_z});
    }
    points_section(sous_zone, points);
  });
}

// The bars laid in layers or automatically from their contour, laid again
// from their contour as written (ecrits: the section's points as written,
// by number): each bar at the place a run reading every value as written
// lays it.
void barres_posees_ecrites(const KVO_ZONE_GENERALISEE& zone, const std::vector<PointSection>& ecrits,
                           std::vector<PointSection>& poses) {
  // A binary search, so ecrits must be sorted by number. Among 3, 5, 9, a search for 6 stops at 9,
  // the numbers differ and no place is returned.
  const PlaceDuPoint place = [&ecrits](std::int32_t numero) -> std::optional<std::array<double, 2>> {
    const auto it = std::lower_bound(ecrits.begin(), ecrits.end(), numero,
                                     [](const PointSection& p, std::int32_t n) { return p.numero < n; });
    if (it == ecrits.end() || it->numero != numero) return std::nullopt;
    return std::array<double, 2>{it->y, it->z};
  };
  pour_chaque_sous_zone_de(zone, [&](const KVO_ZONE& sous_zone) {
    if (sous_zone.est(ZoneKind::Ferraillage)) {
      const auto& barres = static_cast<const KVO_FERRAILLAGE&>(sous_zone);
      // When barres_reposees gives no places, the group adds nothing to poses. Otherwise place i -
      // 1 goes with point i, and the bar keeps its engine number.
      if (const auto places = barres_reposees(barres, place))
        for (std::int32_t i = 1; i <= VECTOR_NOMBRE(barres.m_les_points); ++i) {
          const std::array<double, 2>& ici = (*places)[static_cast<std::size_t>(i - 1)];
          poses.push_back({KVO_CP_POINT(*barres.m_les_points.element(i)).m_le_numero_sc2, ici[0], ici[1]});
        }
    }
    barres_posees_ecrites(sous_zone, ecrits, poses);
  });
}

// What single precision changed in the shape written; the extent of the
// complete section and the section as written kept for its loadings and
// its editions.
void controler_precision_section(const KVO_SECTION& section, const std::vector<NombreLu>& nombres, bool& erreur) {
  std::vector<PointSection> points;
  points_section(section, points);
  if (points.empty()) return;
  // Bars laid from a contour that single precision moved are laid again
  // from the contour as written.
  std::vector<PointSection> poses;
  // Sorted by number to be compared index by index with ecrits, which must follow the same order;
  // points keeps its reading order for the calls that take it. The sort is stable, so points
  // sharing a number stay in the order they were read.
  std::vector<PointSection> lus = points;
  std::stable_sort(lus.begin(), lus.end(), [](const PointSection& a, const PointSection& b) { return a.numero < b.numero; });
  const std::vector<PointSection> ecrits = points_comme_ecrits(nombres, points);
  bool deplacee = false;
  // The comparison is exact on purpose: any difference between a value read and the same value as
  // written counts as a move. The search stops at the first one, since a single moved point is
  // enough to lay the bars again.
  for (std::size_t i = 0; i < ecrits.size() && !deplacee; ++i) deplacee = ecrits[i].y != lus[i].y || ecrits[i].z != lus[i].z;
  if (deplacee) barres_posees_ecrites(section, ecrits, poses);
  noter_section_ecrite(section.GET_NOM_ZONE(), nombres, points, poses);
  // The section as written was noted with all the numbers; the control that follows receives the
  // coordinates alone.
  std::vector<NombreLu> coordonnees;
  for (const NombreLu& n : nombres)
    if (n.coordonnee) coordonnees.push_back(n);
  controler_coordonnees_section(section.GET_NOM_ZONE(), coordonnees, erreur);
}

}  // namespace

void KVO_DECODER_CREER_SECTION(bool& erreur) {
  std::string nom;
  AND_LIRE_NOM(nom, static_cast<int>(LONGUEUR_NOM), erreur);
  if (erreur) return;
  // Refused before anything is created, so a repeated name uses up no engine number and leaves no
  // second entry in the registry.
  if (KVO_GET_PT_SECTION(nom) != nullptr) {
    KVO_ASSERT_COMMANDE(false, " La section " + std::string(text::trim_right(nom)) + " existe deja", erreur);
    return;
  }
  SectionsContext& s = sections();
  // The section is held through a unique_ptr, so this reference and the pointer in LES_SECTIONS
  // stay valid when the vector of sections grows. It is registered before it is decoded, and stays
  // registered if decoding fails.
  KVO_SECTION& section = *s.sections.emplace_back(std::make_unique<KVO_SECTION>());
  KVO_ZONE_GENERALISEE_POINTEUR reference;
  reference.m_la_zone = &section;
  VECTOR_AJOUTER(s.LES_SECTIONS, reference);
  // Gives the section its name and its engine number, so it must come before SC2_CREER_SECTION,
  // which uses that number.
  section.KVO_INITIALISER_SECTION(nom);
  SC2_STATUT statut;
  SC2_CREER_SECTION(section.GET_NUMERO_SECTION_SC2(), statut);
  KVO_VERIFIER_STATUT(statut, "SC2_CREER_SECTION");
  ouvrir_releve_coordonnees([&section] { return section.GET_NUMERO_COURANT_POINT_SECTION_SC2(); });
  section.KVO_DECODER_SECTION(erreur);
  // Closed before erreur is looked at, so the record of coordinates opened above does not stay
  // open after a failed read.
  const std::vector<NombreLu> coordonnees = fermer_releve_coordonnees();
  if (!erreur) controler_precision_section(section, coordonnees, erreur);
  if (!erreur) section.KVO_CONTROLE_SECTION(erreur);
}

KVO_SECTION* KVO_GET_PT_SECTION(std::string_view nom_section) {
  SectionsContext& s = sections();
  const std::string cle = cle_nom_zone(nom_section);
  std::int32_t position = chercher_position(s, cle);
  if (position == 0) return nullptr;
  // The usual path. The cast gives null when the registered record is not a section.
  if (KVO_ZONE_GENERALISEE* zone = zone_nommee(s, position, cle)) return dynamic_cast<KVO_SECTION*>(zone);
  // The registry changed under the index: index it again.
  s.positions_par_nom.clear();
  // The second search starts from an empty index. If it fails too, the section is not in the
  // registry and null is returned.
  s.sections_indexees = 0;
  position = chercher_position(s, cle);
  if (position == 0) return nullptr;
  return dynamic_cast<KVO_SECTION*>(zone_nommee(s, position, cle));
}

void KVO_SECTION::KVO_INITIALISER_SECTION(std::string_view nom) {
  SET_ZONE_DEJA_CREEE(true);
  SET_NOM_ZONE(nom);
  // The counter is raised first, so the section after number 4 gets 5. It must remain the highest
  // number in use: sur_la_copie_ecrite puts its temporary copy at the counter plus 1.
  SET_NUMERO_SECTION_SC2(++sections().COMPTEUR_SECTIONS);
  VECTOR_CREER(TOUS_LES_MATERIAUX, "Tous_Les_Materiaux_de_la_section", KVO_NOM{});
}

void KVO_SECTION::KVO_DECODER_SECTION(bool& erreur) {
  MATERIAU_PRINCIPAL.m_le_nom = texte_non_renseigne(LONGUEUR_NOM);
  // The title starts as not given, and this mark serves twice: it lets a second TITR be detected,
  // and it lets a missing title be reported at FIN_SECT.
  std::string titre = texte_non_renseigne(LONGUEUR_TITRE);
  bool zone_lue = false;
  std::string mot;
  for (;;) {
    AND_LIRE_DEB_NOM(mot, static_cast<int>(kKeywordLetters), erreur);
    if (erreur) return;
    if (same_keyword(mot, "TITR")) {
      KVO_NON_REPETITION_CHAINE(mot, titre, erreur);
      if (!erreur) KVO_DECODER_TITRE(titre, erreur);
      SET_TITRE_ZONE(titre);
    } else if (same_keyword(mot, "SYME")) {
      KVO_NON_REPETITION_INTEGER(mot, GET_SYMETRIE(), erreur);
      if (!erreur) decoder_symetrie(*this, erreur);
      // SYME is accepted as long as no zone has been adopted, so the symmetry is known before the
      // first zone is read.
      KVO_ASSERT_COMMANDE(VECTOR_NOMBRE(m_les_sous_zones) == 0, "Cette option doit preceder la definition des zones",
                          erreur);
    } else if (same_keyword(mot, "CONT") || same_keyword(mot, "CHAR") || same_keyword(mot, "PREC")) {
      KVO_DECODER_SOUS_SECTION(mot, erreur);
      zone_lue = true;
    } else if (same_keyword(mot, "MORP")) {
      // A second copy of the outer contour would read as a void of the
      // first: one morphology per section.
      KVO_NON_REPETITION_CHAINE(mot, MORPHOLOGIE.NOM_SECTION, erreur);
      // The contours are copied first because the MORP words designate points by contour name and
      // number, and those are looked up in LES_CONTOURS. A contour must therefore be read before
      // the MORP that uses it.
      if (!erreur) KVO_LIRE_CONTOURS_POUR_CISAILLEMENT(GET_NOM_ZONE(), MORPHOLOGIE, erreur);
      if (!erreur) MORPHOLOGIE.CIS_DECODER_MORPHOLOGIE(GET_NOM_ZONE(), erreur);
    } else if (same_keyword(mot, "FIN_")) {
      KVO_CONTROLE_MOT_FIN("FIN_SECT");
      KVO_ASSERT_RENSEIGNE_CHAINE(titre, "Titre", erreur);
      if (!zone_lue) KVO_ERREUR_COMMANDE("Aucune entite definie dans section", erreur);
      // Cables alone have neither a principal material nor a gross area.
      bool porteuse = false;
      // One contour or frame at the top level is enough. A section without any zone does not get
      // this second message, as the missing entity has just been reported.
      pour_chaque_zone_premier_niveau(*this, [&](const KVO_ZONE& zone) {
        porteuse = porteuse || zone.est(ZoneKind::Contour) || zone.est(ZoneKind::Charpente);
      });
      if (VECTOR_NOMBRE(m_les_sous_zones) > 0 && !porteuse)
        KVO_ERREUR_COMMANDE("Aucun contour ni charpente defini dans section", erreur);
      // Reached even when a check above has set erreur, so the lists are built for a refused
      // section as well.
      lister_zones_et_materiaux(erreur);
      return;
    } else {
      KVO_ATTRIBUT_INCORRECT(mot, erreur);
    }
    if (erreur) return;
  }
}

void KVO_SECTION::KVO_DECODER_SOUS_SECTION(std::string_view type_zone, bool& erreur) {
  std::string nom;
  AND_LIRE_NOM(nom, static_cast<int>(LONGUEUR_NOM), erreur);
  if (erreur) return;
  // Compares with the top-level zones alone. Names inside the trees are checked at FIN_SECT, when
  // the whole section is listed.
  if (KVO_POINTEUR_ZONE(m_les_sous_zones, nom) != nullptr) {
    KVO_ERREUR_COMMANDE(" Cette zone existe deja ", erreur);
    return;
  }
  std::unique_ptr<KVO_ZONE> nouvelle;
  if (same_keyword(type_zone, "CONT") || same_keyword(type_zone, "CHAR") || same_keyword(type_zone, "PREC")) {
    nouvelle = KVO_NOUVELLE_ZONE(type_zone, erreur);
  } else {
    KVO_ATTRIBUT_INCORRECT(type_zone, erreur);
  }
  if (nouvelle == nullptr || erreur) return;
  // The section takes ownership before the zone is decoded, so a zone whose reading fails still
  // belongs to it and is released with it. The cast is sound because the object was handed over as
  // a KVO_ZONE.
  auto& zone = static_cast<KVO_ZONE&>(adopt_sub_zone(std::move(nouvelle)));
  KVO_INITIALISER_ZONE_GENE(zone, nom, *this, *this);
  zone.KVO_DECODER_ZONE(erreur);
  // Must follow the decoding, which is what gives the zone its material.
  mettre_a_jour_materiau_principal(zone);
}

void KVO_SECTION::mettre_a_jour_materiau_principal(const KVO_ZONE& zone) {
  // The last concrete contour wins; a frame or a contour of another material
  // only fills an empty one. A material that is not registered (already
  // reported) changes nothing.
  std::string& principal = MATERIAU_PRINCIPAL.m_le_nom;
  // A steel frame, then concrete contours B1 and B2, make the principal material the frame's, then
  // B1, then B2. With the frame read last, B2 stays.
  if (zone.est(ZoneKind::Contour)) {
    if (!EST_RENSEIGNE_CHAINE(principal) || est_beton(zone.m_le_nom_materiau)) principal = zone.m_le_nom_materiau;
  } else if (zone.est(ZoneKind::Charpente)) {
    if (!EST_RENSEIGNE_CHAINE(principal)) principal = zone.m_le_nom_materiau;
  }
}

void KVO_SECTION::lister_zones_et_materiaux(bool& erreur) {
  // The materials are gathered from TOUTES_LES_ZONES, so the zones are listed first.
  KVO_LISTER_ZONES_SECTION(erreur);
  KVO_LISTER_MATERIAUX_SECTION();
  // Frames whose materials are given on their profiles only: the first
  // material listed, so that the section always has one.
  if (!EST_RENSEIGNE_CHAINE(MATERIAU_PRINCIPAL.m_le_nom) && VECTOR_NOMBRE(TOUS_LES_MATERIAUX) > 0)
    MATERIAU_PRINCIPAL = KVO_CP_NOM(*TOUS_LES_MATERIAUX.element(1));
}

void KVO_SECTION::KVO_LISTER_ZONES_SECTION(bool& erreur) {
  NomsDeZones noms;
  pour_chaque_zone_premier_niveau(*this, [&](KVO_ZONE& zone) {
    // The tree is listed before its top-level zone, so that zone comes after the zones below it.
    // The resulting positions matter elsewhere: the cumulated strain planes of the phases are
    // stored by them. The list is not emptied first, so a second call would enter the zones again.
    zone.KVO_AJOUT_ZONE_RECURSIF(TOUTES_LES_ZONES, noms, erreur);
    // One name per zone in the whole section: a top-level zone named as a
    // zone of a tree is refused too.
    KVO_CONTROLE_NOM_ZONE_UNIQUE(zone, noms, erreur);
    KVO_ZONE_GENERALISEE_POINTEUR reference;
    reference.m_la_zone = &zone;
    VECTOR_AJOUTER(TOUTES_LES_ZONES, reference);
  });
}

// Works like the index of sections: zones added since the last call are indexed, then the name is
// looked up. The method is const but updates the index members. A name missing from the index
// returns null at once.
KVO_ZONE_GENERALISEE* KVO_SECTION::zone_de_nom(std::string_view nom) const {
  const std::int32_t n = VECTOR_NOMBRE(TOUTES_LES_ZONES);
  // A list shorter than the index has been rebuilt, so its old positions are dropped and indexing
  // starts again from 1.
  if (m_zones_indexees > n) {
    m_positions_zones.clear();
    m_zones_indexees = 0;
  }
  for (std::int32_t i = m_zones_indexees + 1; i <= n; ++i) {
    const auto* reference = records::exact<KVO_ZONE_GENERALISEE_POINTEUR>(TOUTES_LES_ZONES.element(i));
    if (reference != nullptr && reference->m_la_zone != nullptr)
      m_positions_zones.emplace(cle_nom_zone(reference->m_la_zone->GET_NOM_ZONE()), i);
  }
  m_zones_indexees = n;
  const std::string cle = cle_nom_zone(nom);
  const auto trouve = m_positions_zones.find(cle);
  if (trouve == m_positions_zones.end()) return nullptr;
  const auto* reference = records::exact<KVO_ZONE_GENERALISEE_POINTEUR>(TOUTES_LES_ZONES.element(trouve->second));
  // The zone at the stored position must still carry the name; if not, the index is emptied for
  // the next call and this one searches the list directly.
  if (reference != nullptr && reference->m_la_zone != nullptr && text::same(reference->m_la_zone->GET_NOM_ZONE(), cle))
    return reference->m_la_zone;
  // The list changed under the index.
  m_positions_zones.clear();
  m_zones_indexees = 0;
  return KVO_POINTEUR_ZONE(TOUTES_LES_ZONES, nom);
}

void KVO_SECTION::KVO_LISTER_MATERIAUX_SECTION() {
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(TOUTES_LES_ZONES); ++i) {
    KVO_ZONE* zone = zone_de(TOUTES_LES_ZONES.element(i));
    if (zone == nullptr) continue;
    // A frame takes its materials from its profiles, so its own name is not listed.
    if (!zone->est(ZoneKind::Charpente)) {
      ajouter_nom(TOUS_LES_MATERIAUX, zone->m_le_nom_materiau);
      continue;
    }
    const UEF_VECTOR& profils = static_cast<const KVO_CHARPENTE&>(*zone).m_les_profils;
    for (std::int32_t j = 1; j <= VECTOR_NOMBRE(profils); ++j)
      if (const KVO_PROFIL* profil = records::exact<KVO_PROFIL>(profils.element(j)))
        ajouter_nom(TOUS_LES_MATERIAUX, profil->m_le_nom_materiau);
    // The frame's own material is wiped once the profiles are read. This has to come after
    // mettre_a_jour_materiau_principal, which may have taken the section's principal material from
    // that name.
    zone->m_le_nom_materiau = texte_non_renseigne(LONGUEUR_NOM);
    zone->m_le_numero_materiau_SC2 = HUGE_NON_RENSEIGNE<std::int32_t>;
  }
}

void KVO_SECTION::KVO_EMPRISE_SECTION() {
  // Started empty, so that the extent is the section's own wherever it is
  // drawn; a section without points has none (both ends 0).
  constexpr double INFINI = std::numeric_limits<double>::infinity();
  // The lower end starts above the upper one, so the first point replaces both. Points at 2 and 5
  // give {2, 5}, while a section without points keeps the inverted pair.
  EMPRISE_Y = {INFINI, -INFINI};
  EMPRISE_Z = {INFINI, -INFINI};
  pour_chaque_zone_premier_niveau(*this, [&](const KVO_ZONE& zone) { zone.KVO_EMPRISE_RECURSIVE(EMPRISE_Y, EMPRISE_Z); });
  // An inverted pair means that no point was met. Both axes are then set to 0 together, so
  // infinities never reach the users of the extent.
  if (EMPRISE_Y[0] > EMPRISE_Y[1] || EMPRISE_Z[0] > EMPRISE_Z[1]) {
    EMPRISE_Y = {0.0, 0.0};
    EMPRISE_Z = {0.0, 0.0};
  }
}

void KVO_SECTION::KVO_CONTROLE_SECTION(bool& erreur) const {
  // A refused geometry leaves no warning to give about its points.
  KVO_CONTROLE_GEOMETRIE_ZONES(*this, erreur);
  if (erreur) return;
  pour_chaque_zone_premier_niveau(*this, [&](const KVO_ZONE& zone) { zone.KVO_CONTROLE_POINTS_INTERIEURS_ZONE(erreur); });
}

void register_sections_blocks() {
  // Ties both uses of the word SECT to this code: the block routine creates a section, the edit
  // routine prints and draws them.
  register_block_routine("SECT", &decoder_bloc);
  register_edit_routine("SECT", &editer_bloc);
}

}  // namespace kvo
