// The narrowing operations of every element record: typed references stop
// on any other type with their own message, copy-outs give the default.
#include "core/element_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/cable_records.h"
#include "core/effort_records.h"
#include "core/limit_state.h"
#include "core/point_records.h"
#include "core/simple_records.h"
#include "core/steel_selection.h"
#include "core/stop.h"
#include "support/capture.h"

namespace kvo {
namespace {

using kvo::testing::CapturedRun;

// Extends KVO_NOM: a type of its own, refused by the KVO_NOM operations.
struct NomEtendu : ClonableElement<NomEtendu, KVO_NOM> {};

// One row per typed reference operation, so that the same two tests, right type and wrong type,
// run over all of them.
struct TypedReference {
  const char* message;
  std::function<std::unique_ptr<UEF_VECTOR_ELEMENT>()> bon;  // a record of the right type
  // Returns the address as a pointer to the base type, which gives every operation the same
  // signature and lets the result be compared with the record passed in.
  std::function<UEF_VECTOR_ELEMENT*(UEF_VECTOR_ELEMENT&)> pt;
};

// The order matters to the wrong-type test, which feeds each operation the record of the following
// row: two neighbouring rows must not build the same type. A new record type needs a row here to
// be covered.
std::vector<TypedReference> typed_references() {
  return {
      {"Kvo_Pt_double : Cas impossible", [] { return std::make_unique<KVO_DOUBLE>(); },
       [](UEF_VECTOR_ELEMENT& e) -> UEF_VECTOR_ELEMENT* { return &KVO_PT_DOUBLE(e); }},
      {"Kvo_Pt_Nom : Cas impossible", [] { return std::make_unique<KVO_NOM>(); },
       [](UEF_VECTOR_ELEMENT& e) -> UEF_VECTOR_ELEMENT* { return &KVO_PT_NOM(e); }},
      {"Kvo_Pt_Phase : Cas impossible", [] { return std::make_unique<KVO_PHASE>(); },
       [](UEF_VECTOR_ELEMENT& e) -> UEF_VECTOR_ELEMENT* { return &KVO_PT_PHASE(e); }},
      {"Kvo_Pt_Point : Cas impossible", [] { return std::make_unique<KVO_POINT>(); },
       [](UEF_VECTOR_ELEMENT& e) -> UEF_VECTOR_ELEMENT* { return &KVO_PT_POINT(e); }},
      {"Kvo_Pt_Profil : Cas impossible", [] { return std::make_unique<KVO_PROFIL>(); },
       [](UEF_VECTOR_ELEMENT& e) -> UEF_VECTOR_ELEMENT* { return &KVO_PT_PROFIL(e); }},
      {"Kvo_Pt_Etat_limite : Cas impossible", [] { return std::make_unique<KVO_ETAT_LIMITE>(); },
       [](UEF_VECTOR_ELEMENT& e) -> UEF_VECTOR_ELEMENT* { return &KVO_PT_ETAT_LIMITE(e); }},
      {"Kvo_Pt_Cable : Cas impossible", [] { return std::make_unique<KVO_CABLE>(); },
       [](UEF_VECTOR_ELEMENT& e) -> UEF_VECTOR_ELEMENT* { return &KVO_PT_CABLE(e); }},
      {"Kvo_Pt_Tension : Cas impossible", [] { return std::make_unique<KVO_TENSION>(); },
       [](UEF_VECTOR_ELEMENT& e) -> UEF_VECTOR_ELEMENT* { return &KVO_PT_TENSION(e); }},
      {"Kvo_Pt_Effort : Cas impossible", [] { return std::make_unique<KVO_EFFORT>(); },
       [](UEF_VECTOR_ELEMENT& e) -> UEF_VECTOR_ELEMENT* { return &KVO_PT_EFFORT(e); }},
      {"Kvo_Pt_Efforts_etat_limite : Cas impossible", [] { return std::make_unique<KVO_EFFORTS_ETAT_LIMITE>(); },
       [](UEF_VECTOR_ELEMENT& e) -> UEF_VECTOR_ELEMENT* { return &KVO_PT_EFFORTS_ETAT_LIMITE(e); }},
      {"Kvo_Pt_Sollicitations : Cas impossible", [] { return std::make_unique<KVO_SOLLICITATIONS>(); },
       [](UEF_VECTOR_ELEMENT& e) -> UEF_VECTOR_ELEMENT* { return &KVO_PT_SOLLICITATIONS(e); }},
      {"Kvo_Pt_Selection_acier : Cas impossible", [] { return std::make_unique<KVO_SELECTION_ACIER>(); },
       [](UEF_VECTOR_ELEMENT& e) -> UEF_VECTOR_ELEMENT* { return &KVO_PT_SELECTION_ACIER(e); }},
  };
}

TEST(ElementRecords, TypedReferenceOfTheRightTypeIsTheStoredRecordItself) {
  for (const auto& c : typed_references()) {
    auto bon = c.bon();
    // Equal addresses show that the operation hands back the record it was given and not a copy.
    EXPECT_EQ(c.pt(*bon), bon.get()) << c.message;
  }
}

// Each operation must name itself in its message, since that text is what tells which narrowing
// failed. The index wraps round, so the last of the twelve rows, KVO_SELECTION_ACIER, is given a
// KVO_DOUBLE.
TEST(ElementRecords, TypedReferenceOfAnyOtherTypeStopsWithItsMessage) {
  const auto cases = typed_references();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // The record of the next operation's type is the wrong one for this one.
    auto autre = cases[(i + 1) % cases.size()].bon();
    // A new capture for each row keeps the output of one stop out of the comparison for the next.
    CapturedRun run;
    EXPECT_RUN_STOP(cases[i].pt(*autre), EXIT_STOP_CODE_1);
    const std::string lignes = std::string(" ") + cases[i].message + "\n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n";
    EXPECT_EQ(run.console(), lignes);
    EXPECT_EQ(run.error_file(), lignes);
  }
}

// The type must match exactly: a record derived from KVO_NOM is refused although it could be used
// as one. The copy-out ignores the name "ZONE1" it holds and gives the default, and the reference
// stops.
TEST(ElementRecords, AnExtendedTypeIsAnotherType) {
  CapturedRun run;
  NomEtendu etendu;
  etendu.m_le_nom = text::fixed("ZONE1", 32);
  EXPECT_EQ(KVO_CP_NOM(etendu).m_le_nom, texte_non_renseigne(32));
  EXPECT_RUN_STOP(KVO_PT_NOM(etendu), EXIT_STOP_CODE_1);
}

TEST(ElementRecords, CopyOutOfAnotherTypeGivesTheDefaultRecord) {
  KVO_DOUBLE d;
  d.m_la_valeur = 2.5;
  d.M_POINTE = true;
  EXPECT_EQ(KVO_CP_NOM(d).m_le_nom, std::string("N_R") + std::string(29, ' '));
  // The mark comes from the default record as well: d is marked, but its mark must not pass to a
  // result of another type.
  EXPECT_FALSE(KVO_CP_NOM(d).M_POINTE);
  const KVO_CABLE cable = KVO_CP_CABLE(d);
  EXPECT_EQ(cable.m_la_position, 2147483647);
  EXPECT_EQ(cable.m_le_numero_point, 2147483647);
  EXPECT_EQ(cable.m_le_numero, 2147483647);
  EXPECT_EQ(cable.m_le_numero_zone_sc2, 2147483647);
  // Not every default is the large not-given integer: the type of a limit state starts at 0, and
  // the steel label is "NR  ", not "N_R".
  EXPECT_EQ(KVO_CP_ETAT_LIMITE(d).m_le_type, 0);
  EXPECT_EQ(KVO_CP_SELECTION_ACIER(d).m_le_libelle, "NR  ");
  // The right type: a copy, mark included.
  const KVO_DOUBLE copie = KVO_CP_DOUBLE(d);
  EXPECT_EQ(copie.m_la_valeur, 2.5);
  EXPECT_TRUE(copie.M_POINTE);
}

// A record that counts the clones made of it.
struct CountedRecord : UEF_VECTOR_ELEMENT {
  // Counts on the class, not on the object, because clone() is const and the clones of all the
  // stored records have to add up in one total.
  std::unique_ptr<UEF_VECTOR_ELEMENT> clone() const override {
    ++clones;
    return std::make_unique<CountedRecord>(*this);
  }
  std::int32_t m_le_numero = 0;
  static inline int clones = 0;
};

// Searches run over whole vectors, so they must neither clone the records they visit nor mark
// them. The test fills a vector, sets the count to zero, then checks after the searches and again
// after a removal that it is still zero.
TEST(ElementRecords, SearchesReadTheStoredRecordsInPlace) {
  UEF_VECTOR vector;
  CountedRecord r;
  VECTOR_CREER(vector, "comptes", r, std::nullopt, true);
  // Positions 1 to 3 hold the numbers 4, 7 and 7; the repeated 7 shows which one a search or a
  // removal takes.
  for (std::int32_t n : {4, 7, 7}) {
    r.m_le_numero = n;
    VECTOR_AJOUTER(vector, r);
  }
  VECTOR_AJOUTER(vector, KVO_DOUBLE{});  // another type, seen as the default record
  // Clones made while the vector was being filled are left out of the count.
  CountedRecord::clones = 0;
  const auto numero = [](std::int32_t n) { return [n](const CountedRecord& c) { return c.m_le_numero == n; }; };
  EXPECT_EQ(records::position_of<CountedRecord>(vector, numero(7)), 2);
  // No record was stored with number 0: position 4 is the KVO_DOUBLE, read as a default
  // CountedRecord, whose number is 0. A search for a default value can therefore stop on a record
  // of another type.
  EXPECT_EQ(records::position_of<CountedRecord>(vector, numero(0)), 4);
  // 0 means not found, which cannot be mistaken for a position since those start at 1.
  EXPECT_EQ(records::position_of<CountedRecord>(vector, numero(5)), 0);
  EXPECT_EQ(records::exact<CountedRecord>(vector.element(2)), vector.element(2));  // the record itself
  // Unlike the search, exact does not replace another type with a default: it gives null, as it
  // does for position 5, past the four records.
  EXPECT_EQ(records::exact<CountedRecord>(vector.element(4)), nullptr);
  EXPECT_EQ(records::exact<CountedRecord>(vector.element(5)), nullptr);
  EXPECT_EQ(records::copy_of_first<CountedRecord>(vector, numero(4)).m_le_numero, 4);
  EXPECT_EQ(CountedRecord::clones, 0);
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(vector); ++i) EXPECT_FALSE(vector.element(i)->M_POINTE);
  // Only the first 7 goes, so four records become three and not two. Closing the gap must not
  // clone the records that follow.
  records::remove_by_number<CountedRecord>(vector, 7, "absent");
  EXPECT_EQ(VECTOR_NOMBRE(vector), 3);
  EXPECT_EQ(CountedRecord::clones, 0);
}

}  // namespace
}  // namespace kvo
