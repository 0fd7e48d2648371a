-- The daily reductions of a printer by day (the entry form's look-up, the
-- monthly import's removal of an earlier import, the check before a
-- printer is deleted) and the item rows of a reduction (its delete).
CREATE INDEX IDX_MAQUINA_ECF_DATA ON MAQUINA (EMPRESA, ECF, DATA);
CREATE INDEX IDX_MAQUINA_ITEM_LANCAMENTO ON MAQUINA_ITEM (EMPRESA, LANCAMENTO);
