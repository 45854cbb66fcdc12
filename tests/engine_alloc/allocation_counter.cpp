// The program's global operator new and delete: malloc and free, each
// allocation counted, refused when the test asks (allocation_counter.h).
// The nothrow forms are replaced too, so that every allocation and every
// release of the program meet here (the sanitizers check that both sides
// agree).
#include "engine_alloc/allocation_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/stop.h"

namespace kvo::testing {
namespace {

std::atomic<long> allocations{0};

// The state of the refusals; the test program runs one thread at a time
// through them.
struct Refusals {
  long rang = 0;  // number of the allocation to refuse, counted from `base`
  long base = 0;
  Refus refus = Refus::une_seule;
  bool refusee = false;   // an allocation was refused
  bool persistant = false;  // every allocation is refused now
  void* reserve = nullptr;  // the run's memory set aside for a stop, seen allocated
  bool budget = false;      // the reserve was given back: allocations within its amount
  long long pris = 0;       // bytes taken since, net of those given back
};

Refusals& refus() {
  static Refusals r;
  return r;
}

bool refuser(std::size_t n) {
  Refusals& r = refus();
  const long numero = allocations.fetch_add(1, std::memory_order_relaxed) + 1;
  if (r.rang == 0) return false;
  if (r.budget) return r.pris + static_cast<long long>(n) > static_cast<long long>(kStopMemory);
  if (r.persistant) return true;
  if (numero - r.base != r.rang) return false;
  r.refusee = true;
  if (r.refus == Refus::jusqu_a_la_reserve) {
    // Without memory set aside, the run has no more room than that from
    // the start of the exhaustion.
    r.persistant = r.reserve != nullptr;
    r.budget = r.reserve == nullptr;
  }
  return true;
}

void* allouer(std::size_t n, bool exception) {
  if (refuser(n)) {
    if (exception) throw std::bad_alloc();
    return nullptr;
  }
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) {
    if (exception) throw std::bad_alloc();
    return nullptr;
  }
  Refusals& r = refus();
  if (r.rang != 0) {
    if (n == kStopMemory && !r.refusee) r.reserve = p;
    if (r.budget) r.pris += static_cast<long long>(malloc_usable_size(p));
  }
  return p;
}

void liberer(void* p) {
  if (p == nullptr) return;
  Refusals& r = refus();
  if (r.rang != 0) {
    if (r.budget) {
      r.pris -= static_cast<long long>(malloc_usable_size(p));
    } else if (p == r.reserve && r.persistant) {
      // The run gives back what it set aside: as much room as that, from
      // now on, for the report and the end of the notes.
      r.persistant = false;
      r.budget = true;
      r.pris = 0;
    }
    if (p == r.reserve) r.reserve = nullptr;
  }
  std::free(p);
}

}  // namespace

long nombre_allocations() { return allocations.load(std::memory_order_relaxed); }

void refuser_allocation(long rang, Refus mode) {
  Refusals& r = refus();
  r = Refusals{};
  r.rang = rang;
  r.base = nombre_allocations();
  r.refus = mode;
}

bool allocation_refusee() { return refus().refusee; }

}  // namespace kvo::testing

void* operator new(std::size_t n) { return kvo::testing::allouer(n, true); }
void* operator new[](std::size_t n) { return kvo::testing::allouer(n, true); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return kvo::testing::allouer(n, false); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return kvo::testing::allouer(n, false); }
void operator delete(void* p) noexcept { kvo::testing::liberer(p); }
void operator delete[](void* p) noexcept { kvo::testing::liberer(p); }
void operator delete(void* p, std::size_t) noexcept { kvo::testing::liberer(p); }
void operator delete[](void* p, std::size_t) noexcept { kvo::testing::liberer(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { kvo::testing::liberer(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { kvo::testing::liberer(p); }
