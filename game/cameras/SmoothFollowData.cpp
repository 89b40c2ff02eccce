/*
 * Describes a preset's fields by name to the type builder, pairing each string with its member.
 * SmoothFollow reads these values from its active copy on each update.
 */
#include "game/cameras/SmoothFollowData.h"

#include "engine/core/TypeBuilder.h"

void SmoothFollowData::Reflect(engine::TypeBuilder<SmoothFollowData>& t)
{
    // Some fields count only under a switch: rotationVec3Damping applies in Axle3LerpMode and
    // singleRotationDamping in AxleSingleLerpMode, positionDamping needs usePositionDamping,
    // rotateSpeed needs useLineRotate, and lineMoveSpeed needs useLineMove. The jump values need
    // useJumpRoateEffect.
    t.Field("name", &SmoothFollowData::name)
        .Field("motionType", &SmoothFollowData::motionType)
        .Field("distance", &SmoothFollowData::distance)
        .Field("distanceDamping", &SmoothFollowData::distanceDamping)
        .Field("rotationVec3Damping", &SmoothFollowData::rotationVec3Damping)
        .Field("singleRotationDamping", &SmoothFollowData::singleRotationDamping)
        .Field("usePositionDamping", &SmoothFollowData::usePositionDamping)
        .Field("positionDamping", &SmoothFollowData::positionDamping)
        .Field("useJumpRoateEffect", &SmoothFollowData::useJumpRoateEffect)
        .Field("useShake", &SmoothFollowData::useShake)
        .Field("useLineRotate", &SmoothFollowData::useLineRotate)
        .Field("useLineMove", &SmoothFollowData::useLineMove)
        .Field("rotateSpeed", &SmoothFollowData::rotateSpeed)
        .Field("lineMoveSpeed", &SmoothFollowData::lineMoveSpeed)
        .Field("jumpRotateValue", &SmoothFollowData::jumpRotateValue)
        .Field("jumpMaxAngle", &SmoothFollowData::jumpMaxAngle)
        .Field("jumpMinAngle", &SmoothFollowData::jumpMinAngle)
        .Field("distanceScale", &SmoothFollowData::distanceScale)
        .Field("angleOffset", &SmoothFollowData::angleOffset)
        .Field("positionOffset", &SmoothFollowData::positionOffset)
        .Field("isDetectWall", &SmoothFollowData::isDetectWall)
        .Field("cullLayer", &SmoothFollowData::cullLayer);
}
