-- The municipality search lists the municipalities of one state in name
-- order, a packet at a time.
CREATE INDEX IDX_MUNICIPIO_ESTADO_NOME ON MUNICIPIO (ESTADO, MUNICIPIO);
