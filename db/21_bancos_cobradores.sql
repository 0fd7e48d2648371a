-- The segment search reads the segments in description order, a packet at
-- a time.
CREATE INDEX IDX_CLIENTE_SEGMENTO_DESCRICAO ON CLIENTE_SEGMENTO (DESCRICAO);
