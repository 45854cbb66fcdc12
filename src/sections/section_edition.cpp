// EDIT SECT: the chapter of each section chosen in the note and its two
// drawings.
#include "sections/section_edition.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/channel.h"
#include "core/command_errors.h"
#include "core/not_given.h"
#include "core/text.h"
#include "engine/interface/calculation_interface.h"
#include "engine/store/status.h"
#include "input/typed_reads.h"
#include "materials/material_lookups.h"
#include "protocol/protocol_context.h"
#include "report/note_bullets.h"
#include "report/note_text.h"
#include "report/svg_arrows.h"
#include "report/svg_axes.h"
#include "report/svg_colours.h"
#include "report/svg_document.h"
#include "report/svg_text.h"
#include "sections/section_activation.h"
#include "sections/section_lookups.h"
#include "sections/zone_drawing.h"

namespace kvo {
namespace {

constexpr std::string_view SITUATION = "EXPLOITATION_SERVICE";
constexpr std::string_view TAILLE_AXES = "50%";

std::string trim(std::string_view s) { return std::string(text::trim_right(s)); }

struct Cadre {
  double dy = 0.0;
  double dz = 0.0;
  double fy = 1.0;
  double fz = 1.0;
};

// Activates the section, recomputes its extent and derives the page factors:
// the longer side takes the full page, the shorter one keeps the section's
// proportions down to a fifth.
Cadre preparer(KVO_SECTION& section) {
  KVO_ACTIVER_SECTION(section.GET_NOM_ZONE());
  section.KVO_EMPRISE_SECTION();
  Cadre c;
  c.dy = section.EMPRISE_Y[1] - section.EMPRISE_Y[0];
  c.dz = section.EMPRISE_Z[1] - section.EMPRISE_Z[0];
  KVO_ASSERT(c.dy > 0.0 && c.dz > 0.0, " Dessin section impossible : une dimension est nulle");
  const double r1 = c.dy / c.dz;
  const double r2 = c.dz / c.dy;
  if (r2 > r1) {
    c.fy = std::max(r1, 0.2);
  } else {
    c.fz = std::max(r2, 0.2);
  }
  return c;
}

std::int32_t tronque(double v) { return static_cast<std::int32_t>(v); }

std::array<std::int32_t, 2> page(const Cadre& c, double cote) { return {tronque(cote * c.fy), tronque(cote * c.fz)}; }

std::array<std::int32_t, 2> page_grand_format(const Cadre& c) {
  std::array<std::int32_t, 2> taille = page(c, 1800.0);
  if (taille[1] > 900) taille = {tronque(900.0 * c.fy / c.fz), 900};
  return taille;
}

// The next drawing number for the section whose file name was not written
// yet in this run by this kind of drawing; the name is recorded.
std::string nom_dessin(const KVO_SECTION& section, std::int32_t& compteur, std::set<std::string>& ecrits) {
  std::string nom;
  do {
    ++compteur;
    nom = trim(section.GET_NOM_ZONE()) + std::string(text::trim(KVO_CHAINE_NUMERIQUE_ENTIER(compteur)));
  } while (ecrits.count(nom) != 0);
  ecrits.insert(nom);
  return nom;
}

// Opens the unit on the file of the drawings folder, makes it the drawing
// unit, sets the frame on the extent widened by a fifth and writes the head.
void ouvrir_dessin(std::int32_t unite, const std::string& fichier, const KVO_SECTION& section, const Cadre& c,
                   const std::array<std::int32_t, 2>& taille) {
  units().open_file(unite, protocol().GLO_CHEMIN_SVG + fichier);
  UTL_04_INITIALISER_FICHIER_DESSIN(unite);
  UTL_04_INITIALISE_SVG(taille, {section.EMPRISE_Y[0] - c.dy / 5.0, section.EMPRISE_Y[1] + c.dy / 5.0},
                        {section.EMPRISE_Z[0] - c.dz / 5.0, section.EMPRISE_Z[1] + c.dz / 5.0});
  UTL_04_ENTETE_SVG();
}

// The axes, their arrow heads and names over the zones, then the end of the
// drawing and of its unit.
void finir_dessin(std::int32_t unite, const KVO_SECTION& section, const Cadre& c) {
  UTL_04_AFFICHER_AXEX_SVG(std::nullopt, TAILLE_AXES);
  UTL_04_AFFICHER_AXEY_SVG(std::nullopt, TAILLE_AXES);
  const SvgPoint bout_y{section.EMPRISE_Y[1] + c.dy / 5.0, 0.0};
  const SvgPoint bout_z{0.0, section.EMPRISE_Z[1] + c.dz / 5.0};
  UTL_04_ECRIRE_FLECHE_SVG(bout_y, COULEUR_NOIR, COULEUR_NOIR, 90.0, std::nullopt, 0.25);
  UTL_04_ECRIRE_FLECHE_SVG(bout_z, COULEUR_NOIR, COULEUR_NOIR, 180.0, std::nullopt, 0.25);
  UTL_04_ECRIRE_TEXTE_SVG("Y", bout_y, {-c.dy / 10.0, -c.dz / 10.0}, std::nullopt, std::nullopt, TAILLE_AXES);
  UTL_04_ECRIRE_TEXTE_SVG("Z", bout_z, {c.dy / 10.0, c.dz / 10.0}, std::nullopt, std::nullopt, TAILLE_AXES);
  UTL_04_FINALISER_SVG();
  units().close(unite);
}

void puce(std::string_view libelle, const std::string& valeur) { UTL_02_ECRIRE_PUCE(std::string(libelle) + valeur); }

// One group of characteristics under its title, for the engine limit state.
void caracteristiques(std::int32_t numero_section, std::int32_t etat_limite, std::string_view titre) {
  double y = 0.0, z = 0.0, angle = 0.0, aire = 0.0, inertie_1 = 0.0, inertie_2 = 0.0;
  const std::array<double, 3> zero{0.0, 0.0, 0.0};
  SC2_STATUT statut;
  SC2_CARACTERISTIQUES_MECANIQUES(numero_section, etat_limite, y, z, angle, aire, inertie_1, inertie_2,
                                  std::span<const double>(zero), statut);
  UTL_02_ECRIRE_TITRE(titre, 3);
  UTL_02_DEBUT_PUCE();
  puce("y cdg      (m) : ", KVO_CHAINE_NUMERIQUE_GEOMETRIQUE(y));
  puce("z cdg      (m) : ", KVO_CHAINE_NUMERIQUE_GEOMETRIQUE(z));
  puce("angle    (deg) : ", KVO_CHAINE_NUMERIQUE_DOUBLE(angle * 180.0 / M_PI));
  puce("Aire      (m2) : ", KVO_CHAINE_NUMERIQUE_DOUBLE(aire));
  puce("Inertie y (m4) : ", KVO_CHAINE_NUMERIQUE_DOUBLE(inertie_1));
  puce("Inertie z (m4) : ", KVO_CHAINE_NUMERIQUE_DOUBLE(inertie_2));
  UTL_02_FIN_PUCE();
}

// The net or homogenised group, when every material of the section defines
// that limit state in service; a section without principal material (cables
// alone) has none.
void caracteristiques_materiau(const KVO_SECTION& section, std::string_view etat_limite, std::string_view titre) {
  const std::string& nom = section.GET_NOM_ZONE();
  if (!EST_RENSEIGNE_CHAINE(section.MATERIAU_PRINCIPAL.m_le_nom)) return;
  if (!KVO_EXISTE_ETAT_LIMITE_SITUATION_SECTION(nom, text::fixed(SITUATION, 32), text::fixed(etat_limite, 32)))
    return;
  const std::int32_t numero = KVO_GET_NO_ETAT_LIMITE_SC2_MATERIAU(
      section.MATERIAU_PRINCIPAL.m_le_nom, text::fixed(SITUATION, 32), text::fixed(etat_limite, 32));
  caracteristiques(section.GET_NUMERO_SECTION_SC2(), numero, titre);
}

void editer_les_deux(KVO_SECTION& section) {
  KVO_EDITER_DESSINER_SECTION(section);
  KVO_DESSINER_SECTION_GRAND_FORMAT(section);
}

}  // namespace

void KVO_EDITER_DESSINER_SECTIONS(bool& erreur) {
  std::string nom;
  AND_LIRE_NOM(nom, 32, erreur);
  if (erreur) return;
  if (text::cut(nom, 4) != "TOUT") {
    KVO_SECTION* section = KVO_GET_PT_SECTION(nom);
    KVO_ASSERT_COMMANDE(section != nullptr, "la section " + trim(nom) + " n existe pas", erreur);
    if (section == nullptr) return;
    editer_les_deux(*section);
    return;
  }
  SectionsContext& s = sections();
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(s.LES_SECTIONS); ++i) {
    const auto* reference = records::exact<KVO_ZONE_GENERALISEE_POINTEUR>(s.LES_SECTIONS.element(i));
    if (reference == nullptr) continue;
    if (auto* section = dynamic_cast<KVO_SECTION*>(reference->m_la_zone)) editer_les_deux(*section);
  }
}

void KVO_EDITER_DESSINER_SECTION(KVO_SECTION& section) {
  SectionsContext& s = sections();
  const std::string fichier = nom_dessin(section, s.COMPTEUR_DESSINS_SECTION, s.dessins_section);
  const std::string& nom = section.GET_NOM_ZONE();
  UTL_02_ECRIRE_TITRE("Section : " + trim(nom) + " - " + trim(section.GET_TITRE_ZONE()), 2);
  const Cadre c = preparer(section);
  ouvrir_dessin(UNIT_DRAWING, fichier + ".svg", section, c, page(c, 800.0));

  const std::string relatif = trim(protocol().GLO_CHEMIN_SVG_RELATIF) + fichier;
  const std::array<std::int32_t, 2> objet = page(c, 1000.0);
  UTL_02_ECRIRE_SAUT_PAGE_HTML();
  UTL_02_ECRIRE_CLEANER_HTML();
  UTL_02_ECRIRE_INCLUSION_OBJET_HTML(relatif + ".svg", std::make_pair(objet[0], objet[1]));
  UTL_02_ECRIRE_TEXTE("     ");
  UTL_02_ECRIRE_LIEN_HYPERTEXTE(relatif + "_D.svg", "==================================> DESSIN EN GRANDE LARGEUR");

  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(section.m_les_sous_zones); ++i)
    if (const KVO_ZONE* zone = zone_de(section.m_les_sous_zones.element(i)))
      KVO_EDITION_RECURSIVE(*zone, 2, section.EMPRISE_Y, section.EMPRISE_Z);
  finir_dessin(UNIT_DRAWING, section, c);

  caracteristiques(section.GET_NUMERO_SECTION_SC2(), ENGINE_ETAT_LIM_MECA, "Caractéristiques brutes : ");
  caracteristiques_materiau(section, "MECA_NET", "Caractéristiques nettes : ");
  caracteristiques_materiau(section, "MECA_HOMOGENEISE", "Caractéristiques homogeneisees (n=15) : ");
}

void KVO_DESSINER_SECTION_GRAND_FORMAT(KVO_SECTION& section) {
  SectionsContext& s = sections();
  const std::string fichier = nom_dessin(section, s.COMPTEUR_DESSINS_GRAND_FORMAT, s.dessins_grand_format);
  const Cadre c = preparer(section);
  ouvrir_dessin(UNIT_WIDE_DRAWING, fichier + "_D.svg", section, c, page_grand_format(c));
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(section.m_les_sous_zones); ++i)
    if (const KVO_ZONE* zone = zone_de(section.m_les_sous_zones.element(i)))
      KVO_DESSIN_RECURSIF(*zone, section.EMPRISE_Y, section.EMPRISE_Z);
  finir_dessin(UNIT_WIDE_DRAWING, section, c);
}

}  // namespace kvo
