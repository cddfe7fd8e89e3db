#pragma once
// The standard published easing curves (Robert Penner's equations) on time
// t in [0, 1]. Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1.
namespace engine::easing {

float easeIn(float t, float rate);     // t^rate
float easeOut(float t, float rate);    // t^(1/rate)
float easeInOut(float t, float rate);  // ease in up to the middle, then out
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
// Elastic curves; `period` is the length of one wobble in units of t.
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

}  // namespace engine::easing
