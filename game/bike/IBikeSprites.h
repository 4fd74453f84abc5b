#pragma once

namespace Trelvex {

// Switches the pictures of a bike: which of the eight bikes it is and whether a tyre is burst.
class IBikeSprites {
public:
    virtual ~IBikeSprites() = default;
    virtual void BikeNr(int bikeNr) = 0;
    virtual void Normal() = 0;
    virtual void PoppedFront() = 0;
    virtual void PoppedBack() = 0;
};

}  // namespace Trelvex
