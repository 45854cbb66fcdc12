// The base shared by sections and zones, and the registry of zone and
// section names.
//
// A cross-section is a tree: the section at the root, zones and sub-zones
// below. Both kinds keep here their title, name, symmetry, shape code,
// creation flags, the section engine's numbers and the running counters from
// which the engine numbers of a section are drawn; zones call the counter
// operations on their section, so that numbering runs over the whole
// section.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/element_records.h"

namespace kvo {

// Base of sections and zones. The first operation of the family, decoding
// the object's block, is declared by each extension with its own arguments.
class KVO_ZONE_GENERALISEE {
 public:
  virtual ~KVO_ZONE_GENERALISEE() = default;

  virtual const std::string& GET_TITRE_ZONE() const;                 // 80 characters
  virtual void SET_TITRE_ZONE(std::string_view titre);
  virtual bool IS_ZONE_DEJA_CREEE() const;
  virtual void SET_ZONE_DEJA_CREEE(bool deja_creee);
  virtual bool IS_SECTION_PRECONTRAINTE() const;
  virtual void SET_SECTION_PRECONTRAINTE(bool precontrainte);
  virtual void SET_NOM_ZONE(std::string_view nom);
  virtual const std::string& GET_NOM_ZONE() const;                   // 32 characters
  virtual void SET_SYMETRIE(std::int32_t symetrie);
  virtual std::int32_t GET_SYMETRIE() const;
  virtual void SET_NUMERO_SECTION_SC2(std::int32_t numero);
  virtual std::int32_t GET_NUMERO_SECTION_SC2() const;
  virtual void SET_NUMERO_ZONE_SC2(std::int32_t numero);
  // The engine's number of the zone, which must be given unless the
  // no-check flag is true.
  virtual std::int32_t GET_NUMERO_ZONE_SC2(bool sans_controle = false) const;
  virtual void SET_FORME_ZONE(std::int32_t forme);
  virtual std::int32_t GET_FORME_ZONE() const;
  virtual void INC_NUMERO_COURANT_POINT_SECTION_SC2();
  virtual std::int32_t GET_NUMERO_COURANT_POINT_SECTION_SC2() const;
  virtual void INC_NUMERO_COURANT_SC2_ZONE_GENERALISEE();
  virtual std::int32_t GET_NUMERO_COURANT_SC2_ZONE_GENERALISEE() const;
  // Adds 1 to the counter of unnumbered points and hands back its new value.
  virtual void INC_NUMERO_COURANT_POINT_ZONE_TYPE(std::int32_t& numero);
  virtual std::int32_t GET_NUMERO_COURANT_POINT_ZONE_TYPE() const;

  bool m_deja_creee = false;
  bool m_section_precontrainte = false;
  std::string m_le_titre = text::fixed("Non Renseignee", LONGUEUR_TITRE);
  std::string m_le_nom = text::fixed("Non R", LONGUEUR_NOM);
  bool m_zone_premier_niveau = false;
  UEF_VECTOR m_les_sous_zones;  // of KVO_ZONE_GENERALISEE_POINTEUR; not created by default
  std::int32_t m_le_numero_section_sc2 = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t m_le_numero_courant_point_section_sc2 = 0;
  std::int32_t m_le_numero_courant_sc2_zone_generalisee = 0;
  std::int32_t m_le_numero_courant_point_zone_type = 40000;
  std::int32_t m_le_numero_zone_sc2 = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t m_la_symetrie = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t m_la_forme = HUGE_NON_RENSEIGNE<std::int32_t>;

 protected:
  KVO_ZONE_GENERALISEE() = default;
  KVO_ZONE_GENERALISEE(const KVO_ZONE_GENERALISEE&) = default;
  KVO_ZONE_GENERALISEE& operator=(const KVO_ZONE_GENERALISEE&) = default;
};

// A reference to a zone or section, which it does not own (zones live in the
// tree of their section to the end of the run). Copying the record copies
// the reference, never the zone.
struct KVO_ZONE_GENERALISEE_POINTEUR : ClonableElement<KVO_ZONE_GENERALISEE_POINTEUR> {
  KVO_ZONE_GENERALISEE* m_la_zone = nullptr;
};

KVO_ZONE_GENERALISEE_POINTEUR KVO_CP_POINTEUR_ZONE(const UEF_VECTOR_ELEMENT& element);

// The zone or section of the first record whose object is named so (32
// characters, trailing blanks ignored, case counts); null when none. Visits
// by copy.
KVO_ZONE_GENERALISEE* KVO_POINTEUR_ZONE(const UEF_VECTOR& zones, std::string_view nom);

// Removes the first record whose object is named so (the zone itself is not
// released); none stops the run. Visits by copy.
void KVO_SUPPRIMER_ZONE(UEF_VECTOR& zones, std::string_view nom);

}  // namespace kvo
