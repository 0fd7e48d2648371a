-- The analytic accounts made for suppliers and customers (those that name
-- their partner in GERENCIAL) never share a code within a company: two
-- workstations that take the same next code meet here, and the later one
-- takes the code after it.
CREATE UNIQUE INDEX UNQ_PLANO_CONTAS_PARCEIRO ON PLANO_CONTAS
    COMPUTED BY (CASE WHEN GERENCIAL IS NOT NULL THEN EMPRESA || '|' || CONTA END);
