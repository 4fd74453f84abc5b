/*
 * Draws the bikes and riders in code: small helpers turn coordinates into JSON shapes, part
 * functions group the shapes into named sprites, and build collects the sprites for all eight
 * bikes. The result is written out as JSON text and read back by the engine's sprite parser, so
 * these pictures take the same route as a sheet loaded from text. bikeArt does this once and
 * shares the sheet, from which bikeSprite hands out single pictures. Within a sprite, shapes are
 * listed from back to front, so the order of the push_back calls is part of the drawing. Particle
 * presets are separate and depend only on the name passed in.
 */
#include "game/bike/BikeArt.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace Trelvex {

namespace {

using nlohmann::json;

// Filled by position in kLooks, so a new field in the middle shifts every value after it. The
// colour pointers refer to string literals, which live for the whole program and need no freeing.
struct BikeLook {
    const char* main;    // tank and fenders
    const char* second;  // side panels and number plate
    const char* frame;   // tubes and fork
    const char* rim;
    // Lifts only the two top front corners of the tank and the upper corner of the side panel. For
    // bike 8, 0.5 moves the corner at 4.4 up to 4.9.
    float tankRise;  // how tall the tank is drawn
    bool twinExhaust;
    int style;          // the silhouette: one of the Style values
    const char* suit;   // the rider's jersey
    const char* pants;  // and trousers
};

// Motocross: number plate and high fenders; scrambler: round lamp, low fender and a flat bench;
// enduro: a tail swept up and hand guards; racer: a fairing with a screen.
enum Style { Motocross = 0, Scrambler = 1, Enduro = 2, Racer = 3 };

// Each bike has its own colours and a slightly different shape, so the store shows eight bikes.
constexpr std::array<BikeLook, 8> kLooks = {{
    {"#E8402A", "#FFFFFF", "#3A3A3A", "#C8C8C8", 0.0f, false, Motocross, "#C0392B", "#2C3E50"},
    {"#2E7DE0", "#F4D03F", "#2B2B2B", "#D0D0D0", 0.2f, false, Scrambler, "#1F5FAF", "#34495E"},
    {"#38B54A", "#1E1E1E", "#404040", "#E0E0E0", 0.1f, true, Enduro, "#2E8B3E", "#1E1E1E"},
    {"#F39C12", "#2C3E50", "#303030", "#B0B0B0", 0.3f, false, Racer, "#D35400", "#5D4037"},
    {"#8E44AD", "#ECF0F1", "#252525", "#F1C40F", 0.25f, true, Enduro, "#6C3483", "#2C2C2C"},
    {"#1C1C1C", "#E74C3C", "#555555", "#E74C3C", 0.4f, true, Racer, "#262626", "#B03A2E"},
    {"#F1C40F", "#111111", "#3C3C3C", "#FFFFFF", 0.35f, false, Scrambler, "#1C1C1C", "#7D6608"},
    {"#ECF0F1", "#16A085", "#222222", "#16A085", 0.5f, true, Motocross, "#E8E8E8", "#138D75"},
}};

// Entry by entry these repeat the main colours of kLooks, and kStripes repeats the second colours.
// Change a bike's colour in both places, or its rider's helmet no longer matches.
constexpr std::array<const char*, 8> kHelmets = {"#E8402A", "#2E7DE0", "#38B54A", "#F39C12",
                                                 "#8E44AD", "#1C1C1C", "#F1C40F", "#ECF0F1"};
constexpr std::array<const char*, 8> kStripes = {"#FFFFFF", "#F4D03F", "#1E1E1E", "#2C3E50",
                                                 "#ECF0F1", "#E74C3C", "#111111", "#16A085"};

json pt(float x, float y) {
    return json::array({x, y});
}
// The nested braces in the return make a JSON object because each inner pair starts with a string
// key. Points need at least three corners to enclose an area.
json polygon(std::initializer_list<std::pair<float, float>> points, const char* color) {
    json p = json::array();
    for (auto [x, y] : points) {
        p.push_back(pt(x, y));
    }
    return {{"type", "polygon"}, {"points", p}, {"color", color}};
}
json circle(float x, float y, float r, const char* color) {
    return {{"type", "circle"}, {"center", pt(x, y)}, {"radius", r}, {"color", color}};
}
json line(std::initializer_list<std::pair<float, float>> points, float width, const char* color) {
    json p = json::array();
    for (auto [x, y] : points) {
        p.push_back(pt(x, y));
    }
    return {{"type", "polyline"}, {"points", p}, {"width", width}, {"color", color}};
}
// x and y are the lower left corner, not the middle; callers wanting a centred box pass minus half
// of each size, as limb does. r rounds the corners.
json rect(float x, float y, float w, float h, float r, const char* color) {
    return {{"type", "rect"}, {"rect", json::array({x, y, w, h})}, {"radius", r}, {"color", color}};
}

// The frame is drawn around its origin, the point between the axles (front axle (4.4, 0),
// rear axle (-4.4, -0.3), swing-arm pivot (-0.6, 1.2)).
json bikeBody(int n, const BikeLook& k) {
    // Later shapes cover earlier ones. The tubes, engine and exhaust therefore come first, so that
    // tank, seat and panels hide their ends.
    json shapes = json::array();
    const float t = k.tankRise;
    // Fork from the axle to the bars, bars and grip.
    shapes.push_back(line({{4.4f, 0.0f}, {3.1f, 4.6f}}, 0.45f, k.frame));
    shapes.push_back(line({{2.4f, 5.3f}, {3.4f, 5.1f}}, 0.3f, "#202020"));
    // Frame tubes and engine.
    shapes.push_back(line({{3.1f, 4.4f}, {-0.6f, 1.2f}, {-2.8f, 3.4f}}, 0.35f, k.frame));
    shapes.push_back(rect(-1.4f, 0.3f, 2.6f, 1.9f, 0.3f, "#4A4A4A"));
    shapes.push_back(rect(-1.0f, 0.6f, 1.0f, 1.2f, 0.2f, "#777777"));
    shapes.push_back(circle(0.6f, 0.9f, 0.45f, "#999999"));
    // Exhaust pipe up to the tail (twin pipes on some bikes).
    shapes.push_back(line({{0.8f, 0.5f}, {-1.6f, 1.6f}, {-4.6f, 2.6f}}, 0.3f, "#B0B0B0"));
    if (k.twinExhaust) {
        shapes.push_back(line({{0.8f, 0.9f}, {-1.6f, 2.0f}, {-4.4f, 3.0f}}, 0.25f, "#909090"));
    }
    // Tank, seat and tail in one sweep; the enduro's tail sweeps up, the scrambler's runs flat.
    const float tailUp = k.style == Enduro ? 1.0f : k.style == Scrambler ? -0.5f : 0.0f;
    // The tail's upper corner moves by the full tailUp and the lower one by 0.8 of it, so the tail
    // changes thickness as it tilts. Enduro: 5.3 and 4.3, 1.0 thick; scrambler: 3.8 and 3.1, 0.7
    // thick; the others keep 4.3 and 3.5.
    shapes.push_back(polygon({{3.0f, 4.4f + t},
                              {1.6f, 4.9f + t},
                              {0.0f, 4.0f},
                              {-2.0f, 3.9f},
                              {-5.2f, 4.3f + tailUp},
                              {-5.0f, 3.5f + tailUp * 0.8f},
                              {-2.2f, 2.9f},
                              {0.2f, 2.6f},
                              {2.2f, 3.0f}},
                             k.main));
    if (k.style == Scrambler) {
        shapes.push_back(rect(-4.6f, 3.75f, 4.4f, 0.55f, 0.25f, "#3B2A1E"));  // bench
    } else {
        shapes.push_back(polygon({{-0.4f, 4.05f}, {-4.0f, 4.25f}, {-4.2f, 3.8f}, {-0.6f, 3.6f}},
                                 "#222222"));  // seat
    }
    shapes.push_back(polygon({{1.9f, 3.1f}, {0.4f, 2.7f}, {-0.6f, 3.0f}, {0.6f, 3.9f + t}},
                             k.second));  // side panel
    if (k.style == Scrambler) {
        // A low fender hugging the wheel and a round lamp.
        shapes.push_back(
            polygon({{5.8f, 1.7f}, {4.3f, 2.45f}, {3.3f, 2.3f}, {4.7f, 1.75f}}, k.main));
        shapes.push_back(circle(3.7f, 4.3f, 0.8f, "#BBBBBB"));
        shapes.push_back(circle(3.8f, 4.3f, 0.6f, "#FFF3B0"));
    } else if (k.style == Racer) {
        // A fairing round the front with a screen above it.
        shapes.push_back(
            polygon({{3.7f, 6.6f}, {2.7f, 6.0f}, {3.1f, 5.7f}, {4.2f, 5.7f}}, "#A9CCE3C0"));
        // Comes after the screen, so the fairing's top edge at about 5.8 covers the screen's lower
        // edge at 5.7 and the two look joined.
        shapes.push_back(polygon(
            {{4.3f, 5.8f}, {2.9f, 5.9f}, {1.9f, 4.6f}, {2.1f, 2.4f}, {3.6f, 1.9f}, {4.9f, 3.6f}},
            k.main));
        shapes.push_back(
            polygon({{4.5f, 4.0f}, {2.4f, 4.3f}, {2.3f, 3.6f}, {4.2f, 3.3f}}, k.second));
        // Uses the same corners as the high fender in the branch below; move both together if the
        // racer is to keep that fender.
        shapes.push_back(polygon({{5.9f, 2.4f}, {4.0f, 2.9f}, {3.2f, 2.6f}, {4.6f, 2.3f}}, k.main));
    } else {
        // A high front fender and the number plate.
        shapes.push_back(polygon({{5.9f, 2.4f}, {4.0f, 2.9f}, {3.2f, 2.6f}, {4.6f, 2.3f}}, k.main));
        shapes.push_back(
            polygon({{3.5f, 5.2f}, {2.6f, 4.2f}, {3.4f, 3.6f}, {4.0f, 4.7f}}, k.second));
        if (k.style == Enduro) {
            shapes.push_back(polygon({{2.2f, 5.7f}, {3.0f, 5.6f}, {3.1f, 5.0f}, {2.5f, 5.1f}},
                                     k.second));  // hand guard
        }
    }
    // Bike number on the plate (or the fairing): n dots.
    for (int i = 0; i < (k.style == Scrambler ? 0 : n); ++i) {
        shapes.push_back(circle(3.25f + 0.12f * static_cast<float>(i % 4),
                                4.55f - 0.25f * static_cast<float>(i / 4), 0.07f, "#000000"));
    }
    return {{"name", "bike-" + std::to_string(n)}, {"shapes", shapes}};
}

// The rear axle lies 3.8 behind and 1.5 below the pivot, about 4.09 away. The bar runs from 0.2 in
// front of the pivot to 4.2 behind it, so it just reaches past the axle; moving either point means
// changing this length.
json swingArm(int n, const BikeLook& k) {
    // Drawn from its pivot towards -x; the bike turns it to meet the rear axle.
    json shapes = json::array(
        {rect(-4.2f, -0.25f, 4.4f, 0.5f, 0.2f, k.frame), circle(0.0f, 0.0f, 0.35f, "#666666")});
    return {{"name", "swingarm-" + std::to_string(n)}, {"shapes", shapes}};
}

// Both forms are centred on the axle so that turning the sprite does not make it wobble. radius is
// that of the whole tyre, also for the burst form, which works out its smaller size itself.
json wheel(const std::string& name, float radius, const BikeLook& k, bool popped) {
    json shapes = json::array();
    if (popped) {
        // A burst tyre: flat rubber hugging the rim (the collider shrinks to about this size),
        // with torn flaps all round so it reads the same however the wheel turns.
        const float flat = radius - 0.3f;
        // Ten flaps stand 0.63 radians apart and are 0.25 wide, which leaves gaps between them. On
        // the front wheel flat is 1.8: a flap's base lies at 1.6, under the disc drawn next, and
        // its tip reaches 2.15, so only the outer part shows.
        for (int i = 0; i < 10; ++i) {
            const float a = static_cast<float>(i) * 6.2831853f / 10.0f;
            const float b = a + 0.25f;
            shapes.push_back(polygon(
                {{std::cos(a) * (flat - 0.2f), std::sin(a) * (flat - 0.2f)},
                 {std::cos(a + 0.12f) * (flat + 0.35f), std::sin(a + 0.12f) * (flat + 0.35f)},
                 {std::cos(b) * (flat - 0.2f), std::sin(b) * (flat - 0.2f)}},
                "#262626"));
        }
        // Three discs, each smaller than the last, leave visible rings: 0.25 of rubber, then 0.15
        // of rim. Drawn in another order, the largest would hide the others.
        shapes.push_back(circle(0.0f, 0.0f, flat, "#1A1A1A"));
        shapes.push_back(circle(0.0f, 0.0f, flat - 0.25f, k.rim));
        shapes.push_back(circle(0.0f, 0.0f, flat - 0.4f, "#3A3A3A"));
    } else {
        shapes.push_back(circle(0.0f, 0.0f, radius, "#1A1A1A"));
        // Knobs on the tyre.
        for (int i = 0; i < 16; ++i) {
            // Sixteen knobs, 22.5 degrees apart. Each centre sits 0.12 inside the edge with a
            // radius of 0.16, so a knob sticks out by 0.04 and roughens the outline.
            const float a = static_cast<float>(i) * 6.2831853f / 16.0f;
            shapes.push_back(circle(std::cos(a) * (radius - 0.12f), std::sin(a) * (radius - 0.12f),
                                    0.16f, "#2E2E2E"));
        }
        shapes.push_back(circle(0.0f, 0.0f, radius - 0.45f, k.rim));
        shapes.push_back(circle(0.0f, 0.0f, radius - 0.6f, "#3A3A3A"));
    }
    // Worked out from the full radius even for a burst wheel, so the spokes keep their length: 1.5
    // on the front wheel, which still ends inside the burst rim at 1.55.
    const float spoke = radius - 0.6f;
    // Each line crosses the whole wheel, so six of them at 30 degree steps over half a turn look
    // like twelve spokes. A full turn would draw each one twice.
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 6.0f;
        shapes.push_back(line({{-std::cos(a) * spoke, -std::sin(a) * spoke},
                               {std::cos(a) * spoke, std::sin(a) * spoke}},
                              0.07f, "#BBBBBB"));
    }
    // Added last so that the hub covers the point where all the spokes cross.
    shapes.push_back(circle(0.0f, 0.0f, 0.35f, "#DDDDDD"));
    return {{"name", name}, {"shapes", shapes}};
}

// A null helmet selects the bare head, and stripe is then not read. With a helmet the stripe must
// not be null, because it is turned into a JSON string. Both heads look towards +x, the bike's
// front.
json head(const std::string& name, const char* helmet, const char* stripe) {
    json shapes = json::array();
    if (helmet == nullptr) {
        shapes.push_back(circle(0.0f, 0.0f, 1.0f, "#F2C29B"));
        shapes.push_back(polygon({{-1.0f, 0.2f},
                                  {-0.6f, 1.0f},
                                  {0.5f, 1.05f},
                                  {0.9f, 0.5f},
                                  {0.1f, 0.55f},
                                  {-0.5f, 0.3f}},
                                 "#6B3E1E"));  // hair
        shapes.push_back(circle(0.55f, 0.15f, 0.12f, "#222222"));
    } else {
        shapes.push_back(circle(0.0f, 0.0f, 1.1f, helmet));
        shapes.push_back(
            polygon({{-1.05f, 0.35f}, {0.2f, 1.05f}, {0.45f, 0.95f}, {-0.95f, 0.05f}}, stripe));
        // Chin guard and peak of a motocross helmet, goggles.
        // The face inside, between the goggles and the chin guard: the head is in the helmet
        // whichever way it lands.
        shapes.push_back(
            polygon({{0.3f, -0.55f}, {1.25f, -0.7f}, {1.25f, -0.05f}, {0.35f, 0.0f}}, "#F2C29B"));
        // Drawn over the lower part of the face patch, so only a strip of skin stays visible
        // between chin guard and goggles.
        shapes.push_back(
            polygon({{0.6f, -0.3f}, {1.5f, -0.6f}, {1.3f, -1.0f}, {0.3f, -0.9f}}, helmet));
        shapes.push_back(
            polygon({{0.5f, 0.85f}, {1.6f, 0.75f}, {1.5f, 0.5f}, {0.7f, 0.55f}}, stripe));
        // The frame of the goggles; the lens that follows is 0.1 smaller on each side, which
        // leaves an even border.
        shapes.push_back(rect(0.35f, -0.2f, 0.85f, 0.55f, 0.2f, "#F5A623"));
        shapes.push_back(rect(0.45f, -0.1f, 0.65f, 0.35f, 0.15f, "#5DADE2"));
    }
    return {{"name", name}, {"shapes", shapes}};
}

// Centred on the origin with its length along y. A detail colour covers the lowest quarter, for
// instance -2.3 to -1.15 on a torso 4.6 long; null leaves the limb in one colour. The name is
// copied, so it may come from a temporary string.
json limb(const char* name, float width, float length, const char* color, const char* detail) {
    json shapes = json::array({rect(-width / 2, -length / 2, width, length, width * 0.45f, color)});
    if (detail != nullptr) {
        shapes.push_back(
            rect(-width / 2, -length / 2, width, length * 0.25f, width * 0.4f, detail));
    }
    return {{"name", name}, {"shapes", shapes}};
}

// The shapes of a part drawn around its own origin, moved to where it sits on the frame.
json movedShapes(const json& sprite, float dx, float dy) {
    // Works on a copy, so the sprite passed in stays as it was.
    json shapes = sprite.at("shapes");
    for (json& shape : shapes) {
        // Polygons and polylines carry points, circles a center and boxes a rect. Testing first
        // matters, because operator[] on a missing key would add an empty entry to the shape.
        if (shape.contains("points")) {
            for (json& p : shape["points"]) {
                p[0] = p[0].get<float>() + dx;
                p[1] = p[1].get<float>() + dy;
            }
        }
        if (shape.contains("center")) {
            shape["center"][0] = shape["center"][0].get<float>() + dx;
            shape["center"][1] = shape["center"][1].get<float>() + dy;
        }
        // Only the corner moves; the third and fourth numbers are width and height and must stay
        // as they are.
        if (shape.contains("rect")) {
            shape["rect"][0] = shape["rect"][0].get<float>() + dx;
            shape["rect"][1] = shape["rect"][1].get<float>() + dy;
        }
    }
    return shapes;
}

// The whole bike at rest in one picture, for the store: swing arm, wheels, then the frame, in
// the order the ride draws them.
json bikePicture(int n, const BikeLook& k) {
    json shapes = json::array();
    // The swing arm is drawn straight from pivot to rear axle instead of reusing its sprite: that
    // one lies along -x, and movedShapes can shift a part but not turn it.
    shapes.push_back(line({{-0.6f, 1.2f}, {-4.4f, -0.3f}}, 0.5f, k.frame));
    shapes.push_back(circle(-0.6f, 1.2f, 0.35f, "#666666"));
    // Only the shapes of each part are kept, so the wheels can go without a name. The frame is
    // already in place; its zero shift just takes its shapes out of the sprite.
    for (const json& part : {movedShapes(wheel("", 1.8f, k, false), -4.4f, -0.3f),
                             movedShapes(wheel("", 2.1f, k, false), 4.4f, 0.0f),
                             movedShapes(bikeBody(n, k), 0.0f, 0.0f)}) {
        for (const json& shape : part) {
            shapes.push_back(shape);
        }
    }
    return {{"name", "bike-picture-" + std::to_string(n)}, {"shapes", shapes}};
}

// Makes 110 sprites: eight for each bike, five suit parts for each bike and six plain ones. Names
// count from 1 while the tables count from 0, hence n = i + 1. A name must be unique, since
// sprites are looked up by it.
std::shared_ptr<const engine::VectorSpriteSheet> build() {
    json sprites = json::array();
    for (int i = 0; i < 8; ++i) {
        const int n = i + 1;
        const BikeLook& k = kLooks[static_cast<size_t>(i)];
        const std::string nr = std::to_string(n);
        sprites.push_back(bikeBody(n, k));
        sprites.push_back(swingArm(n, k));
        sprites.push_back(wheel("wheel-front-" + nr, 2.1f, k, false));
        sprites.push_back(wheel("wheel-front-popped-" + nr, 2.1f, k, true));
        sprites.push_back(wheel("wheel-back-" + nr, 1.8f, k, false));
        sprites.push_back(wheel("wheel-back-popped-" + nr, 1.8f, k, true));
        sprites.push_back(
            head("head-" + nr, kHelmets[static_cast<size_t>(i)], kStripes[static_cast<size_t>(i)]));
        sprites.push_back(bikePicture(n, k));
    }
    // The rider's suit in the colours of each bike.
    for (int i = 0; i < 8; ++i) {
        const BikeLook& k = kLooks[static_cast<size_t>(i)];
        const std::string nr = "-" + std::to_string(i + 1);
        // The neck goes in at the front of the list and so lies behind the jersey: it spans 1.9 to
        // 3.0, the torso ends at 2.3, and 0.7 remains in view.
        json torso = limb(("torso" + nr).c_str(), 1.7f, 4.6f, k.suit, k.main);
        // A collar and neck up into the helmet, so the head never looks cut off in a fall.
        torso["shapes"].insert(torso["shapes"].begin(),
                               rect(-0.4f, 1.9f, 0.8f, 1.1f, 0.3f, "#F2C29B"));
        // Added at the end to lie on top of the jersey; its upper edge, 1.85 + 0.45 = 2.3, is
        // level with the torso's.
        torso["shapes"].push_back(rect(-0.75f, 1.85f, 1.5f, 0.45f, 0.2f, k.main));
        sprites.push_back(torso);
        sprites.push_back(limb(("upperarm" + nr).c_str(), 0.75f, 2.4f, k.suit, nullptr));
        sprites.push_back(limb(("lowerarm" + nr).c_str(), 0.65f, 2.2f, k.suit, "#222222"));
        sprites.push_back(limb(("upperleg" + nr).c_str(), 0.95f, 2.8f, k.pants, nullptr));
        sprites.push_back(limb(("lowerleg" + nr).c_str(), 0.85f, 2.8f, k.pants, "#1B1B1B"));
    }
    sprites.push_back(head("head-nohelmet", nullptr, nullptr));
    // The plain limbs have the same sizes as the suited ones, so either set fits the same body.
    // Keep the numbers equal when changing one.
    sprites.push_back(limb("torso", 1.7f, 4.6f, "#34495E", "#2C3E50"));
    sprites.push_back(limb("upperarm", 0.75f, 2.4f, "#34495E", nullptr));
    sprites.push_back(limb("lowerarm", 0.65f, 2.2f, "#34495E", "#222222"));
    sprites.push_back(limb("upperleg", 0.95f, 2.8f, "#5D6D7E", nullptr));
    sprites.push_back(limb("lowerleg", 0.85f, 2.8f, "#5D6D7E", "#1B1B1B"));
    std::string error;
    auto sheet = engine::parseVectorSpriteSheet(json{{"sprites", sprites}}.dump(), &error);
    if (!sheet) {
        // The input is built entirely from constants above, so a failure here is a programming
        // mistake rather than bad user data, which is why it throws instead of returning null.
        throw std::logic_error("bike art does not parse: " + error);
    }
    return std::make_shared<const engine::VectorSpriteSheet>(std::move(*sheet));
}

}  // namespace

std::shared_ptr<const engine::VectorSpriteSheet> bikeArt() {
    // Built on the first call and kept until the program ends; C++ makes this initialisation safe
    // when threads call at once. If build throws, the variable stays unset and the next call tries
    // again.
    static const auto sheet = build();
    return sheet;
}

std::shared_ptr<const engine::VectorSprite> bikeSprite(
    const std::shared_ptr<const engine::VectorSpriteSheet>& sheet, std::string_view name) {
    if (!sheet) {
        return nullptr;
    }
    const engine::VectorSprite* sprite = sheet->find(name);
    // Uses the aliasing form of shared_ptr: it points at one sprite but shares ownership of the
    // whole sheet. The sprite stays valid even after the caller lets go of the sheet, and an
    // unknown name gives null.
    return sprite != nullptr ? std::shared_ptr<const engine::VectorSprite>(sheet, sprite) : nullptr;
}

// Starts from the engine's defaults and lets the matching branch overwrite what it needs. The two
// settings made before the branches also apply to an unknown name. Names are compared exactly,
// including case.
engine::ParticleSettings particlePreset(std::string_view name) {
    engine::ParticleSettings s;
    s.playOnAwake = false;
    s.looping = true;
    // The four kinds of dust share one look: fastdust differs only in its rate and brakedust only
    // in its direction, while dust and chargedust come out the same.
    if (name == "dust" || name == "fastdust" || name == "chargedust" || name == "brakedust") {
        s.emissionRate = name == "fastdust" ? 30.0f : 20.0f;
        s.startLifetime = {0.4f, 0.8f};
        s.startSpeed = {2.0f, 5.0f};
        s.startSize = {0.6f, 1.2f};
        s.startColorA = engine::Color::rgba8(170, 140, 100, 200);
        s.startColorB = engine::Color::rgba8(120, 100, 70, 160);
        s.directionDegrees = name == "brakedust" ? 60.0f : 150.0f;
        s.spreadDegrees = 50.0f;
        s.sizeOverLifetime = {0.6f, 1.8f};
        // Ends at zero alpha, so a puff thins out instead of vanishing at once.
        s.colorOverLifetime.stops = {{0.0f, engine::Color::white()},
                                     {1.0f, engine::Color{1, 1, 1, 0}}};
        s.gravity = {0.0f, -3.0f};
    } else if (name == "exhaust") {
        s.emissionRate = 12.0f;
        s.startLifetime = {0.5f, 0.9f};
        s.startSpeed = {1.0f, 2.0f};
        s.startSize = {0.3f, 0.5f};
        s.startColorA = engine::Color::rgba8(200, 200, 200, 180);
        s.startColorB = engine::Color::rgba8(150, 150, 150, 140);
        s.directionDegrees = 160.0f;
        s.sizeOverLifetime = {0.8f, 2.5f};
        s.colorOverLifetime.stops = {{0.0f, engine::Color::white()},
                                     {1.0f, engine::Color{1, 1, 1, 0}}};
        // Positive, unlike the other presets that set a gravity, so the smoke drifts upwards.
        s.gravity = {0.0f, 2.0f};
    } else if (name == "flame") {
        s.emissionRate = 80.0f;
        s.startLifetime = {0.15f, 0.3f};
        s.startSpeed = {8.0f, 12.0f};
        s.startSize = {0.6f, 1.0f};
        s.startColorA = engine::Color::rgba8(255, 220, 90);
        s.startColorB = engine::Color::rgba8(255, 120, 30);
        s.directionDegrees = 180.0f;
        s.spreadDegrees = 15.0f;
        s.sizeOverLifetime = {1.0f, 0.2f};
        s.colorOverLifetime.stops = {{0.0f, engine::Color::white()},
                                     {1.0f, engine::Color{1, 0.4f, 0.2f, 0}}};
        // Keeps the flame's particles in the emitter's own space, so the jet moves along with the
        // bike instead of trailing behind it.
        s.worldSpace = false;
    } else if (name == "impact") {
        // One puff for each time it is played: no steady rate, a single burst of 18 at the start
        // and no loop. It has to be played again for the next impact.
        s.looping = false;
        s.duration = 0.6f;
        s.emissionRate = 0.0f;
        s.bursts = {{0.0f, 18}};
        s.startLifetime = {0.3f, 0.7f};
        s.startSpeed = {4.0f, 9.0f};
        s.startSize = {0.4f, 0.9f};
        s.startColorA = engine::Color::rgba8(190, 160, 110, 220);
        s.startColorB = engine::Color::rgba8(140, 115, 80, 200);
        s.directionDegrees = 90.0f;
        s.spreadDegrees = 150.0f;
        s.gravity = {0.0f, -12.0f};
        s.colorOverLifetime.stops = {{0.0f, engine::Color::white()},
                                     {1.0f, engine::Color{1, 1, 1, 0}}};
    } else if (name == "sparks") {
        // At 40 a second and at most 0.3 seconds of life, about 12 sparks exist at once. The
        // strong downward pull bends their paths even in that short time.
        s.emissionRate = 40.0f;
        s.startLifetime = {0.1f, 0.3f};
        s.startSpeed = {5.0f, 9.0f};
        s.startSize = {0.12f, 0.2f};
        s.startColorA = engine::Color::rgba8(255, 240, 150);
        s.startColorB = engine::Color::rgba8(255, 160, 40);
        s.directionDegrees = 160.0f;
        s.spreadDegrees = 40.0f;
        s.gravity = {0.0f, -20.0f};
    }
    return s;
}

}  // namespace Trelvex
