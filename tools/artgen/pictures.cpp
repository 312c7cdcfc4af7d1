/*
 * Ties the file name of each picture to the function that draws it, in one table built on first
 * use and shared by reference.
 */
#include "tools/artgen/pictures.h"

namespace artgen {

// Defined beside their pictures and not declared in pictures.h, so callers reach them through the
// table.
void DrawShp1(Canvas& c);
void DrawShp2(Canvas& c);
void DrawHse(Canvas& c);
void DrawDoor(Canvas& c);
void DrawDor2(Canvas& c);
void DrawIns(Canvas& c);
void DrawShp3(Canvas& c);
void DrawShp4(Canvas& c);
void DrawCert(Canvas& c);
void DrawCpt(Canvas& c);

const std::vector<PictureDef>& Pictures() {
  static const std::vector<PictureDef> pictures = {
      {"zov_shp1.cpr", DrawShp1}, {"zov_shp2.cpr", DrawShp2}, {"zov_hse.cpr", DrawHse},
      {"zov_door.cpr", DrawDoor}, {"zov_dor2.cpr", DrawDor2}, {"zov_ins.cpr", DrawIns},
      {"zov_shp3.cpr", DrawShp3}, {"zov_shp4.cpr", DrawShp4}, {"zov_cert.cpr", DrawCert},
      {"zov_cpt.cpr", DrawCpt},
  };
  return pictures;
}

}  // namespace artgen
