/*
 * Implements a growable container, indexed from 1, that owns deep copies of polymorphic records.
 * Records enter through copie_controlee, which clones them and checks the type of the copy, and
 * then stay in their own heap object while slots exchange ownership. The free functions work on
 * the private fields through VectorAccess and end a misuse in arret, which stops the run. Slots 0
 * to M_NOMBRE - 1 hold records and the spare ones above are empty, a rule that insertion, removal
 * and growth keep. The pointed mark blocks replacement and removal, and also release unless
 * forced.
 */
#include "core/vector.h"

#include <algorithm>
#include <limits>
#include <typeinfo>
#include <utility>

#include "core/channel.h"
#include "core/command_errors.h"
#include "core/format.h"
#include "core/stop.h"
#include "core/uef_utilities.h"

namespace kvo {

// The container's operations reach the private fields through this class
// only, so that the record stays closed to every other code.
class VectorAccess {
 public:
  static std::int32_t& nombre(UEF_VECTOR& v) { return v.M_NOMBRE; }
  static std::int32_t nombre(const UEF_VECTOR& v) { return v.M_NOMBRE; }
  // Dereferences the optional without a test, so the vector must be created; slot_array below is
  // the way to make or drop the array itself.
  static std::vector<UEF_POINTEUR_ELEMENT>& slots(UEF_VECTOR& v) { return *v.M_LES_POINTEUR_ELEMENT; }
  static const std::vector<UEF_POINTEUR_ELEMENT>& slots(const UEF_VECTOR& v) { return *v.M_LES_POINTEUR_ELEMENT; }
  static std::optional<std::vector<UEF_POINTEUR_ELEMENT>>& slot_array(UEF_VECTOR& v) {
    return v.M_LES_POINTEUR_ELEMENT;
  }
  static std::string& nom(UEF_VECTOR& v) { return v.M_NOM; }
  static std::unique_ptr<UEF_VECTOR_ELEMENT>& modele(UEF_VECTOR& v) { return v.M_ELEMENT_MODELE; }
  static bool& heterogene(UEF_VECTOR& v) { return v.M_HETEROGENE; }
};

namespace {

using A = VectorAccess;

constexpr std::int32_t CAPACITE_PAR_DEFAUT = 10;

// Stops the run through the container's assertion with the text followed by
// the vector's name.
[[noreturn]] void arret(std::string_view texte, std::string_view nom) {
  // The name is appended with no separator, so each text passed in brings its own trailing blank
  // or colon.
  std::string message(texte);
  message.append(nom);
  UEF_ASSERT(false, message);
  stop_without_code(message);  // not reached: the assertion has stopped
}

void verifier(bool condition, std::string_view texte, std::string_view nom) {
  if (!condition) arret(texte, nom);
}

std::string entier(std::int64_t valeur) { return fmt::list_int(valeur); }

// Compares exact dynamic types: a record of a class derived from the model's class is a different
// type here.
bool meme_type(const UEF_VECTOR_ELEMENT& a, const UEF_VECTOR_ELEMENT& b) { return typeid(a) == typeid(b); }

// A deep copy of a record; a record type without its own clone() would lose
// its fields, which is refused.
std::unique_ptr<UEF_VECTOR_ELEMENT> copie_controlee(const UEF_VECTOR_ELEMENT& element, std::string_view nom) {
  // If a record type B extends A and inherits A's clone(), the copy of a B is only an A; the two
  // typeids differ and the run stops instead of dropping B's fields. The pointed mark belongs to
  // the record, so by the clone() contract a copy of a pointed record starts out pointed.
  std::unique_ptr<UEF_VECTOR_ELEMENT> copie = element.clone();
  const bool complete = copie != nullptr && meme_type(*copie, element);
  verifier(complete, "Vector : copie incomplete d element dans :", nom);
  return copie;
}

// An absent capacity gives 10, while 0 or a negative one gives 1, so a created vector starts with
// at least one slot.
std::int32_t capacite_initiale(std::optional<std::int32_t> capacite) {
  return capacite ? std::max<std::int32_t>(*capacite, 1) : CAPACITE_PAR_DEFAUT;
}

// No bounds check: the caller must have established that the position lies in 1 to VECTOR_NOMBRE,
// where the slot holds a record.
UEF_VECTOR_ELEMENT& element_a(UEF_VECTOR& v, std::int32_t position) {
  return *A::slots(v)[static_cast<std::size_t>(position - 1)].M_ELEMENT;
}

// Grows the slot array to the larger of the requested capacity and twice the
// current one; the records keep their slots' positions and are not moved.
void VECTOR_AUGMENTER_TAILLE(UEF_VECTOR& v, std::int64_t capacite_demandee) {
  auto& slots = A::slots(v);
  const std::int64_t ancienne = static_cast<std::int64_t>(slots.size());
  // Doubling keeps repeated appends cheap: with 10 full slots and 11 requested, max(11, 20) gives
  // 20. The sum is done in 64 bits so that doubling cannot overflow before the cap below.
  std::int64_t nouvelle = std::max(capacite_demandee, 2 * ancienne);
  nouvelle = std::min<std::int64_t>(nouvelle, std::numeric_limits<std::int32_t>::max());
  // The array never shrinks here; a request that brings no growth leaves the slots alone.
  if (nouvelle <= ancienne) return;
  std::vector<UEF_POINTEUR_ELEMENT> TMP_VECTOR(static_cast<std::size_t>(nouvelle));
  // Only the owning pointers move, so the address of each record, and any reference handed out by
  // VECTOR_POINTER, survives the growth.
  for (std::size_t i = 0; i < slots.size(); ++i) TMP_VECTOR[i].M_ELEMENT = std::move(slots[i].M_ELEMENT);
  slots = std::move(TMP_VECTOR);
}

// Creation steps shared by VECTOR_CREER and VECTOR_RE_CREER: slots, count,
// name and model.
void creer(UEF_VECTOR& v, std::string nom, const UEF_VECTOR_ELEMENT& modele,
               std::optional<std::int32_t> capacite) {
  // Cloned before any field changes, since a failed copy must not leave a half-created vector. The
  // heterogeneous flag is not touched, which lets VECTOR_CREER set it beforehand and
  // VECTOR_RE_CREER keep it.
  std::unique_ptr<UEF_VECTOR_ELEMENT> copie = copie_controlee(modele, nom);
  A::slot_array(v).emplace(static_cast<std::size_t>(capacite_initiale(capacite)));
  A::nombre(v) = 0;
  A::nom(v) = std::move(nom);
  A::modele(v) = std::move(copie);
}

}  // namespace

// The copy takes the full slot count of the source, spare slots included, so both have the same
// capacity. Spare slots have no record to clone and stay empty.
UEF_VECTOR::UEF_VECTOR(const UEF_VECTOR& other)
    : M_NOMBRE(other.M_NOMBRE), M_NOM(other.M_NOM), M_HETEROGENE(other.M_HETEROGENE) {
  if (other.M_ELEMENT_MODELE) M_ELEMENT_MODELE = copie_controlee(*other.M_ELEMENT_MODELE, M_NOM);
  if (other.M_LES_POINTEUR_ELEMENT) {
    const auto& source = *other.M_LES_POINTEUR_ELEMENT;
    auto& slots = M_LES_POINTEUR_ELEMENT.emplace(source.size());
    for (std::size_t i = 0; i < source.size(); ++i)
      if (source[i].M_ELEMENT) slots[i].M_ELEMENT = copie_controlee(*source[i].M_ELEMENT, M_NOM);
  }
}

// The full copy is built first and then moved in, so assigning a vector to itself, or from a
// vector held by one of its own records, reads the source before the old contents go.
UEF_VECTOR& UEF_VECTOR::operator=(const UEF_VECTOR& other) {
  UEF_VECTOR copie(other);
  *this = std::move(copie);
  return *this;
}

std::int32_t UEF_VECTOR::capacity() const {
  return M_LES_POINTEUR_ELEMENT ? static_cast<std::int32_t>(M_LES_POINTEUR_ELEMENT->size()) : 0;
}

const UEF_VECTOR_ELEMENT* UEF_VECTOR::element(std::int32_t position) const {
  if (!M_LES_POINTEUR_ELEMENT || position < 1 || position > M_NOMBRE) return nullptr;
  return (*M_LES_POINTEUR_ELEMENT)[static_cast<std::size_t>(position - 1)].M_ELEMENT.get();
}

// Reuses the const lookup; casting const away is legitimate because this overload is only called
// on a non-const vector.
UEF_VECTOR_ELEMENT* UEF_VECTOR::element(std::int32_t position) {
  return const_cast<UEF_VECTOR_ELEMENT*>(std::as_const(*this).element(position));
}

void VECTOR_CREER(UEF_VECTOR& vector, std::string_view nom, const UEF_VECTOR_ELEMENT& modele,
                  std::optional<std::int32_t> capacite, std::optional<bool> heterogene) {
  // Only the slot array counts as created, so a vector released by VECTOR_DESALLOUER may be
  // created again. Without the heterogeneous argument the flag keeps the value it already had.
  verifier(!vector.created(), "Vector_creer : vecteur deja cree :", vector.name());
  if (heterogene) A::heterogene(vector) = *heterogene;
  creer(vector, std::string(nom), modele, capacite);
}

void VECTOR_RE_CREER(UEF_VECTOR& vector, std::string_view nom, const UEF_VECTOR_ELEMENT& modele,
                     std::optional<std::int32_t> capacite) {
  // The name and the model may belong to the vector itself: copy them first.
  std::string nouveau_nom(nom);
  // Needed before the release below, which destroys the model and the records; creer then makes
  // its own clone from this one.
  std::unique_ptr<UEF_VECTOR_ELEMENT> nouveau_modele = copie_controlee(modele, nouveau_nom);
  if (vector.created()) VECTOR_DESALLOUER(vector, true, true);
  creer(vector, std::move(nouveau_nom), *nouveau_modele, capacite);
}

void VECTOR_AJOUTER(UEF_VECTOR& vector, const UEF_VECTOR_ELEMENT& element) {
  // This also applies after VECTOR_DESALLOUER: the slot array is gone, so the append creates the
  // vector anew and the name becomes "N_R". The flag is left as it was.
  if (!vector.created()) creer(vector, "N_R", element, std::nullopt);
  verifier(vector.heterogeneous() || meme_type(element, *vector.model()),
             "Vector_Ajouter : element de type incorrect pour :", vector.name());
  // Copied before the count changes, so a refused copy adds nothing. The record given may be one
  // of this vector's own.
  std::unique_ptr<UEF_VECTOR_ELEMENT> copie = copie_controlee(element, vector.name());
  std::int32_t& nombre = A::nombre(vector);
  if (nombre >= vector.capacity()) VECTOR_AUGMENTER_TAILLE(vector, std::int64_t{nombre} + 1);
  ++nombre;
  A::slots(vector)[static_cast<std::size_t>(nombre - 1)].M_ELEMENT = std::move(copie);
}

void VECTOR_INSERER(UEF_VECTOR& vector, std::int32_t position, const UEF_VECTOR_ELEMENT& element) {
  verifier(vector.created(), "Vector_Inserer : aucun element present dans :", vector.name());
  // The heterogeneous flag is not consulted: insertion demands the model's exact type even where
  // VECTOR_AJOUTER would accept another.
  verifier(meme_type(element, *vector.model()), "Vector_Inserer : element de type incorrect pour :",
             vector.name());
  std::int32_t& nombre = A::nombre(vector);
  // A position beyond VECTOR_NOMBRE + 1 would leave slots without a record
  // inside the vector, which no other operation can bear: refused.
  verifier(position >= 1 && std::int64_t{position} <= std::int64_t{nombre} + 1,
             "Vector_Inserer : position  incorrecte dans:", vector.name());
  // The shift below writes to index nombre, one past the last record, so that slot must exist
  // first.
  if (nombre >= vector.capacity()) VECTOR_AUGMENTER_TAILLE(vector, std::int64_t{nombre} + 1);
  if (vector.capacity() < position) VECTOR_AUGMENTER_TAILLE(vector, position);
  std::unique_ptr<UEF_VECTOR_ELEMENT> copie = copie_controlee(element, vector.name());
  auto& slots = A::slots(vector);
  const auto p = static_cast<std::size_t>(position - 1);
  // Runs from the top down so that each target slot is already vacated. With 3 records and
  // position 2, slot 2 moves to 3, then slot 1 to 2, and the copy goes into slot 1. At nombre + 1
  // nothing moves.
  for (auto i = static_cast<std::size_t>(nombre); i > p; --i) slots[i].M_ELEMENT = std::move(slots[i - 1].M_ELEMENT);
  slots[p].M_ELEMENT = std::move(copie);
  ++nombre;
}

void VECTOR_REMPLACER(UEF_VECTOR& vector, std::int32_t position, const UEF_VECTOR_ELEMENT& element) {
  verifier(vector.created(), "Vector_Remplacer : aucun element present dans :", vector.name());
  verifier(meme_type(element, *vector.model()), "Vector_Remplacer : element de type incorrect pour :",
             vector.name());
  std::int32_t& nombre = A::nombre(vector);
  // As for insertion, a position beyond VECTOR_NOMBRE + 1 is refused.
  verifier(position >= 1 && std::int64_t{position} <= std::int64_t{nombre} + 1,
             "Vector_Remplacer : position  incorrecte dans:", vector.name());
  if (vector.capacity() < position) VECTOR_AUGMENTER_TAILLE(vector, position);
  // Copied before the old record goes: the record given may be that one.
  std::unique_ptr<UEF_VECTOR_ELEMENT> copie = copie_controlee(element, vector.name());
  auto& slot = A::slots(vector)[static_cast<std::size_t>(position - 1)];
  // The slot is empty only when the position is nombre + 1, the appending case, where there is no
  // mark to test.
  if (slot.M_ELEMENT) {
    verifier(!slot.M_ELEMENT->M_POINTE, "Vector_Remplacer : suppression d element pointe dans:", vector.name());
    slot.M_ELEMENT.reset();
  }
  // Replacing at 3 of 5 keeps max(5, 3) = 5; position 6 raises the count to 6.
  nombre = std::max(nombre, position);
  slot.M_ELEMENT = std::move(copie);
}

// The result is a separate record, so changing it does not affect the vector, and the stored
// record's mark is neither tested nor changed.
std::unique_ptr<UEF_VECTOR_ELEMENT> VECTOR_COPIER(const UEF_VECTOR& vector, std::int32_t position) {
  const std::int32_t nombre = VECTOR_NOMBRE(vector);
  if (position >= 1 && position <= nombre) return copie_controlee(*vector.element(position), vector.name());
  report_list({"Vector_copier : lecture impossible de ", vector.name(),
               " position_element:", entier(position), " taille :", entier(nombre)});
  arret("Vector_copier : copie impossible dans ", vector.name());
}

std::unique_ptr<UEF_VECTOR_ELEMENT> VECTOR_COPIER_DERNIER(const UEF_VECTOR& vector) {
  const std::int32_t nombre = VECTOR_NOMBRE(vector);
  if (nombre >= 1) return copie_controlee(*vector.element(nombre), vector.name());
  report_list({"vector_copier_dernier : lecture impossible de ", vector.name(), " : vecteur vide"});
  arret("vector_copier_dernier : copie impossible dans ", vector.name());
}

UEF_VECTOR_ELEMENT& VECTOR_POINTER(UEF_VECTOR& vector, std::int32_t position) {
  const std::int32_t nombre = VECTOR_NOMBRE(vector);
  if (position < 1 || position > nombre) {
    report_list({"Vector_pointer : pointage impossible de ", vector.name(),
                 " position_element:", entier(position), " size:", entier(nombre)});
    arret("Vector_pointer : pointage impossible dans ", vector.name());
  }
  UEF_VECTOR_ELEMENT& element = element_a(vector, position);
  // The mark is a flag, not a counter: after two calls for the same record a single
  // VECTOR_DEPOINTER clears it, although both references may still be in use.
  element.M_POINTE = true;
  return element;
}

void VECTOR_DEPOINTER(UEF_VECTOR& vector, std::int32_t position) {
  const std::int32_t nombre = VECTOR_NOMBRE(vector);
  if (position < 1 || position > nombre) {
    report_list({"Vector_depointer : depointage impossible de ", vector.name(),
                 " position_element:", entier(position), " size:", entier(nombre)});
    arret("Vector_depointer : depointage impossible dans ", vector.name());
  }
  // The position is that of the record now. If a record was inserted before it after pointing, the
  // pointed record sits one place higher and must be released there.
  UEF_VECTOR_ELEMENT& element = element_a(vector, position);
  if (!element.M_POINTE) {
    report_list({"Vector_depointer : depointage inutile de ", vector.name(),
                 " position_element:", entier(position), " size:", entier(nombre)});
    arret("Vector_depointer : depointage inutile dans ", vector.name());
  }
  element.M_POINTE = false;
}

UEF_VECTOR_ELEMENT& VECTOR_POINTER_DERNIER(UEF_VECTOR& vector) {
  const std::int32_t nombre = VECTOR_NOMBRE(vector);
  if (nombre < 1) {
    report_list({"vector_pointer_dernier: pointage impossible de ", vector.name(), " vector vide"});
    arret("Vector_pointer_dernier : pointage dernier impossible dans ", vector.name());
  }
  // The last record is looked up at the time of the call, so after a later append
  // VECTOR_DEPOINTER_DERNIER addresses the new record, not this one.
  UEF_VECTOR_ELEMENT& element = element_a(vector, nombre);
  element.M_POINTE = true;
  return element;
}

void VECTOR_DEPOINTER_DERNIER(UEF_VECTOR& vector) {
  const std::int32_t nombre = VECTOR_NOMBRE(vector);
  if (nombre < 1) {
    report_list(
        {"vector_depointer_dernier: depointage impossible de ", vector.name(), " vector vide"});
    arret("vector_depointer_dernier : depointage dernier impossible dans ", vector.name());
  }
  UEF_VECTOR_ELEMENT& element = element_a(vector, nombre);
  if (!element.M_POINTE) {
    report_list({"Vector_depointer_dernier : depointage inutile de ", vector.name()});
    arret("vector_depointer_dernier : depointage dernier inutile dans ", vector.name());
  }
  element.M_POINTE = false;
}

void VECTOR_DEPOINTER_TOUS(UEF_VECTOR& vector) {
  const std::int32_t nombre = VECTOR_NOMBRE(vector);
  if (nombre < 1) {
    report_list(
        {"vector_depointer_tous: depointage impossible de ", vector.name(), " vector vide"});
    arret("vector_depointer_tous : depointage impossible dans ", vector.name());
  }
  // Unlike VECTOR_DEPOINTER, records that carry no mark are accepted.
  for (std::int32_t i = 1; i <= nombre; ++i) element_a(vector, i).M_POINTE = false;
}

std::int32_t VECTOR_NOMBRE(const UEF_VECTOR& vector) { return A::nombre(vector); }

void VECTOR_SUPPRIMER(UEF_VECTOR& vector, std::int32_t position, std::int32_t nombre_a_supprimer) {
  constexpr std::string_view ARRET = "vector_supprimer : Suppression impossible  dans ";
  const std::int32_t nombre = VECTOR_NOMBRE(vector);
  // Widened to 64 bits because position plus number can exceed the 32-bit range in the tests
  // below.
  const std::int64_t p = position;
  const std::int64_t n = nombre_a_supprimer;
  if (n < 1) {
    report_list({"Vector : Suppression impossible - nombre incorrect pour ", vector.name(), " : ",
                 entier(n)});
    arret(ARRET, vector.name());
  }
  if (p < 1 || p > nombre) {
    report_list({"Vector : Suppression impossible - position  incorrecte pour ", vector.name(),
                 " :", entier(p)});
    arret(ARRET, vector.name());
  }
  // The last position removed is p + n - 1: from 4, removing 3 would reach 6 and is refused when
  // there are 5 records.
  if (p + n - 1 > nombre) {
    report_list({"Vector : Suppression impossible - position+nombre incorrecte pour ",
                 vector.name(), " :", entier(p + n)});
    arret(ARRET, vector.name());
  }
  // Every record of the run is tested before any is released, so that a
  // refusal leaves the vector whole.
  for (std::int64_t i = p; i < p + n; ++i) {
    if (element_a(vector, static_cast<std::int32_t>(i)).M_POINTE) {
      report_list(
          {"Vector : Suppression impossible - element pointe ", vector.name(), " :", entier(i)});
      arret(ARRET, vector.name());
    }
  }
  auto& slots = A::slots(vector);
  const auto debut = static_cast<std::size_t>(p - 1);
  const auto compte = static_cast<std::size_t>(n);
  // With 5 records, p = 3 and n = 2, slots 2 and 3 are released, slot 4 moves to 2 and the count
  // becomes 3. The moved-from slots end up empty, as spare slots must be.
  for (std::size_t i = debut; i < debut + compte; ++i) slots[i].M_ELEMENT.reset();
  for (std::size_t i = debut + compte; i < static_cast<std::size_t>(nombre); ++i)
    slots[i - compte].M_ELEMENT = std::move(slots[i].M_ELEMENT);
  A::nombre(vector) = static_cast<std::int32_t>(nombre - n);
}

void VECTOR_TRANSFERER(UEF_VECTOR& vector, const UEF_VECTOR& source) {
  // Without a model the source gives the vector no record type.
  verifier(source.created(), "Vector_transferer : vecteur source non alloue :", source.name());
  // Working from a copy keeps the source intact even when it is the vector
  // itself or is owned by one of its records.
  const UEF_VECTOR copie(source);
  // The vector restarts with 10 slots and grows as records are appended. Its own heterogeneous
  // flag stays, and VECTOR_AJOUTER applies it to each record.
  VECTOR_RE_CREER(vector, copie.name(), *copie.model());
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(copie); ++i) VECTOR_AJOUTER(vector, *copie.element(i));
}

void VECTOR_VIDER(UEF_VECTOR& vector, std::optional<std::int32_t> capacite, std::optional<bool> force) {
  verifier(vector.created(), "Vector_vider : vecteur non alloue :", vector.name());
  // The model is deliberately not released: with the name it carries over, so the emptied vector
  // still accepts the same record type. The creation test above matters because the new slot array
  // would otherwise make a vector without a model count as created.
  VECTOR_DESALLOUER(vector, force, std::nullopt);
  A::slot_array(vector).emplace(static_cast<std::size_t>(capacite_initiale(capacite)));
  A::nombre(vector) = 0;
}

void VECTOR_DESALLOUER(UEF_VECTOR& vector, std::optional<bool> force, std::optional<bool> liberer_modele) {
  const std::int32_t nombre = VECTOR_NOMBRE(vector);
  // All marks are tested before anything is released. Forcing skips the test, and references still
  // held then refer to destroyed records. A vector not created has count 0 and passes straight
  // through.
  if (!force.value_or(false)) {
    for (std::int32_t i = 1; i <= nombre; ++i)
      verifier(!element_a(vector, i).M_POINTE, "vector_Desallouer : un element est pointe dans :", vector.name());
  }
  A::slot_array(vector).reset();
  if (liberer_modele.value_or(false)) A::modele(vector).reset();
  A::nombre(vector) = 0;
}

// The heterogeneous flag survives along with the name, so a later VECTOR_CREER without that
// argument takes it over.
void VECTOR_DETRUIRE(UEF_VECTOR& vector) { VECTOR_DESALLOUER(vector, true, true); }

}  // namespace kvo
