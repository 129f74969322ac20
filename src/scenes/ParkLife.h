#pragma once
// The park's moving scenery round a level, made with the level's content: gulls circling high over
// the splash pool on waypoint circuits, rubber rings bobbing in the pool's far corners, a striped
// buoy bobbing and turning with a gull riding it (the gull follows the buoy as its anchor), a
// balloon swaying over the deck, and two television cameras on poles, at the start and by the
// pool, that turn to watch the rider (tagged "Player").
//
// None of it touches the ride: nothing has a physics body or a tag the rider reacts to, the gull
// and its buoy carry only small trigger volumes (which the anchor follower needs to let the two
// pass through each other), and everything keeps well away from the slide.
namespace flume {

class Transform;
struct TrackGeometry;

void addParkLife(const TrackGeometry& track, Transform* parent);

}  // namespace flume
