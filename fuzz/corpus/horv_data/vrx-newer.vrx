HORV Ver3.1 DATA FILE
BH-2 ÎÞ°ØÝ¸Þ
Depth,Strike,Dip,Sort,Aperture,Form,Condition,Remark
@DATA@
A1,10.5,30,-45,0,1.5,3,11,12
B1,comment line
A2,11.0,95,20,-3,-1.5
A3,12.0,-30,60

A4,13.25,0,90,11,0.0,0,0,0,extra,fields
