// The base shared by sections and zones, and the registry of zone and
// section names.
//
// A cross-section is a tree: the section at the root, zones and sub-zones
// below. Both kinds keep here their title, name, symmetry, shape code,
// creation flags, the section engine's numbers and the running counters from
// which the engine numbers of a section are drawn; zones call the counter
// operations on their section, so that numbering runs over the whole
// section.
//
// Ownership of the tree: every zone has exactly one owner, the zone or
// section that contains it, which holds it through a std::unique_ptr and
// releases it with itself. Everything else refers to zones without owning
// them: the records of m_les_sous_zones (the contained zones in declaration
// order, as the name searches read them), the global registry of names, and
// a zone's references to its section and its mother. A copy of a zone or
// section copies its whole subtree deeply; the copy's list of sub-zones
// refers to the copied zones, so that copy and original share nothing.
// Searches by name return the zone itself and copy nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/element_records.h"

namespace kvo {

// Base of sections and zones. The first operation of the family, decoding
// the object's block, is declared by each extension with its own arguments.
class KVO_ZONE_GENERALISEE {
 public:
  virtual ~KVO_ZONE_GENERALISEE() = default;

  // A deep copy of the zone and of its whole subtree, of its exact dynamic
  // type.
  virtual std::unique_ptr<KVO_ZONE_GENERALISEE> clone() const = 0;

  // Takes ownership of a new sub-zone and appends a reference to it to
  // m_les_sous_zones (created on first use); the zone itself, now owned here.
  KVO_ZONE_GENERALISEE& adopt_sub_zone(std::unique_ptr<KVO_ZONE_GENERALISEE> sous_zone);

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
  // Of KVO_ZONE_GENERALISEE_POINTEUR, not created by default: references to
  // the sub-zones, which are owned by m_sous_zones_possedees.
  UEF_VECTOR m_les_sous_zones;
  std::int32_t m_le_numero_section_sc2 = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t m_le_numero_courant_point_section_sc2 = 0;
  std::int32_t m_le_numero_courant_sc2_zone_generalisee = 0;
  std::int32_t m_le_numero_courant_point_zone_type = 40000;
  std::int32_t m_le_numero_zone_sc2 = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t m_la_symetrie = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::int32_t m_la_forme = HUGE_NON_RENSEIGNE<std::int32_t>;

 protected:
  KVO_ZONE_GENERALISEE() = default;
  // Deep: the sub-zones are cloned and m_les_sous_zones refers to the clones.
  KVO_ZONE_GENERALISEE(const KVO_ZONE_GENERALISEE& other);
  KVO_ZONE_GENERALISEE& operator=(const KVO_ZONE_GENERALISEE& other);
  KVO_ZONE_GENERALISEE(KVO_ZONE_GENERALISEE&&) noexcept = default;
  KVO_ZONE_GENERALISEE& operator=(KVO_ZONE_GENERALISEE&&) noexcept = default;

 private:
  // Makes this zone a deep copy of the other, fields and subtree.
  void copy_from(const KVO_ZONE_GENERALISEE& other);

  // The owner of the sub-zones, in the order of adoption.
  std::vector<std::unique_ptr<KVO_ZONE_GENERALISEE>> m_sous_zones_possedees;
};

// Gives a zone or section type its clone(): class KVO_X : public ClonableZone<KVO_X> .
template <class Derived, class Base = KVO_ZONE_GENERALISEE>
class ClonableZone : public Base {
 public:
  std::unique_ptr<KVO_ZONE_GENERALISEE> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

// A reference to a zone or section, which it does not own (the zone belongs
// to the zone or section that contains it). Copying the record copies the
// reference, never the zone.
struct KVO_ZONE_GENERALISEE_POINTEUR : ClonableElement<KVO_ZONE_GENERALISEE_POINTEUR> {
  KVO_ZONE_GENERALISEE* m_la_zone = nullptr;
};

KVO_ZONE_GENERALISEE_POINTEUR KVO_CP_POINTEUR_ZONE(const UEF_VECTOR_ELEMENT& element);

// The zone or section of the first record whose object is named so (32
// characters, trailing blanks ignored, case counts); null when none. The
// records are read in place: nothing is copied or marked.
KVO_ZONE_GENERALISEE* KVO_POINTEUR_ZONE(const UEF_VECTOR& zones, std::string_view nom);

// Removes the first record whose object is named so (the zone itself is not
// released); none stops the run. The records are read in place, unmarked.
void KVO_SUPPRIMER_ZONE(UEF_VECTOR& zones, std::string_view nom);

}  // namespace kvo
