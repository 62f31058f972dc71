#pragma once
#include <algorithm>
#include <random>
#include <vector>

class ListExtensions final {
public:
    template <class Collection>
    static bool IsNullOrEmpty(const Collection* collection) {
        return collection == nullptr || collection->empty();
    }
    template <class Collection>
    static bool IsNullOrEmpty(const Collection& collection) {
        return collection.empty();
    }

    // A uniformly drawn element; the element type's default for an empty or absent list.
    template <class T>
    static T GetRandomItem(const std::vector<T>* list) {
        if (IsNullOrEmpty(list)) {
            return T{};
        }
        std::uniform_int_distribution<std::size_t> index(0, list->size() - 1);
        return (*list)[index(Generator())];
    }
    template <class T>
    static T GetRandomItem(const std::vector<T>& list) {
        return GetRandomItem(&list);
    }

    template <class T, class Collection>
    static bool IsOneOf(const T& self, const Collection& elements) {
        return std::find(std::begin(elements), std::end(elements), self) != std::end(elements);
    }

    template <class T>
    static T& AddTo(T& self, std::vector<T>& collection) {
        collection.push_back(self);
        return self;
    }

    // The game's one pseudo-random generator, class-wide and made on first use: every draw of the
    // game and the framework goes through it, so seeding it (the app does under the manual clock)
    // makes a run repeat. The sandbox stand-ins of outside SDKs keep their own seeded draws.
    static std::mt19937& Generator() {
        static std::mt19937 generator{std::random_device{}()};
        return generator;
    }
};
