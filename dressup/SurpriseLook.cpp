/*
 * Registers the look's item lists as fields, one for each part, and lets any of them be empty, so
 * a look of dresses alone is valid.
 */
#include "dressup/SurpriseLook.h"

void SurpriseLook::Reflect(FieldVisitor& fields) {
    fields.Field("dresses", dresses, FieldFlags::CanBeEmpty);
    fields.Field("tops", tops, FieldFlags::CanBeEmpty);
    fields.Field("bottoms", bottoms, FieldFlags::CanBeEmpty);
    fields.Field("shoes", shoes, FieldFlags::CanBeEmpty);
    fields.Field("hair", hair, FieldFlags::CanBeEmpty);
    fields.Field("accessories", accessories, FieldFlags::CanBeEmpty);
    fields.Field("backgrounds", backgrounds, FieldFlags::CanBeEmpty);
}
