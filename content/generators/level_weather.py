"""The level scene's weather: the four presets that the scene's weather applier picks from by the
level record's weather value, the sky and water materials, and the sun and rain objects.
levels.py writes the materials and dresses the "ingame" scene with the rest.
"""
from content_parts import ref

# The four weather presets of the level scene: clear, dusk, rain, night. A level record's weather
# w > 0 picks preset w - 1; 0 picks one of the first two.
WEATHER_PRESETS = [
    {"skyColor": [0.5, 0.7, 1.0, 1], "waterColor": [0.2, 0.5, 0.8, 1], "lightColor": [1, 0.96, 0.9, 1],
     "lightValue": 1.2, "rain": False},
    {"skyColor": [1.0, 0.6, 0.4, 1], "waterColor": [0.5, 0.35, 0.3, 1], "lightColor": [1, 0.7, 0.5, 1],
     "lightValue": 0.9, "rain": False},
    {"skyColor": [0.45, 0.5, 0.55, 1], "waterColor": [0.3, 0.35, 0.4, 1], "lightColor": [0.7, 0.75, 0.8, 1],
     "lightValue": 0.6, "rain": True},
    {"skyColor": [0.1, 0.12, 0.25, 1], "waterColor": [0.05, 0.08, 0.15, 1], "lightColor": [0.4, 0.45, 0.7, 1],
     "lightValue": 0.35, "rain": False},
]


def documents():
    t = {}
    t["Scene/Sky"] = {"asset": "Material", "fields": {
        "shader": "Skybox/Procedural", "colors": [{"name": "_Tint", "value": [0.5, 0.5, 0.5, 1]}],
        "floats": [{"name": "_Exposure", "value": 1.73}]}}
    t["Scene/Water"] = {"asset": "Material", "fields": {
        "shader": "Water", "colors": [{"name": "_horizonColor", "value": [0.2, 0.5, 0.8, 1]}]}}
    return {"resources/%s.json" % path: doc for path, doc in t.items()}


def dress_ingame(scene):
    """Adds the sun, the rain and the weather presets to the level scene."""
    objects = scene["objects"]
    objects.append({"name": "Sun", "components": [{"type": "Light"}]})
    objects.append({"name": "Rain", "active": False, "components": [{"type": "ParticleSystem"}]})
    objects.append({"name": "RenderSettings", "components": [
        {"type": "SceneRenderSettings", "fields": {"skybox": "Scene/Sky"}}]})
    objects.append({"name": "SceneChanger", "components": [{"type": "SceneChanger", "fields": {
        "sky": "Scene/Sky", "water": "Scene/Water", "rain": ref("Rain"), "light": ref("Sun", "Light"),
        "weatherList": WEATHER_PRESETS}}]})
    return scene
