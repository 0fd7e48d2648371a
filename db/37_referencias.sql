-- Reference tables of a new database.
-- The Simples Nacional bands in force since 2018 have, beside the nominal
-- rate, the amount deducted from the last twelve months' revenue times that
-- rate; the tax columns of a band (IRPJ ... ISS) hold each tax's share, in
-- percent, of what the company pays.
ALTER TABLE SIMPLES_TABELA ADD DEDUCAO NUMERIC(18,6);
-- the two-digit state code of the statistics office (IBGE), the first two
-- digits of every municipality code of the state
ALTER TABLE ESTADO ADD IBGE INTEGER;
