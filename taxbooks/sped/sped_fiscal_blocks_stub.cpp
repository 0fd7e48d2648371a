// replaced by the D-1 generators: until they come, blocks D, E, G, H, K and 1 are written empty.
#include "taxbooks/sped/sped_fiscal_run.h"

namespace {
template <class Abrir, class Fechar> void vazio(TSpedFiscal &f, Abrir abrir, Fechar fechar)
{
    (f.*abrir)(QStringLiteral("1"));
    (f.*fechar)();
}
} // namespace

void GerarBlocoD(ExecucaoSpedFiscal &run) { vazio(run.arquivo, &TSpedFiscal::AberturaBlocoD, &TSpedFiscal::FecharBlocoD); }
void GerarBlocoE(ExecucaoSpedFiscal &run) { vazio(run.arquivo, &TSpedFiscal::AberturaBlocoE, &TSpedFiscal::FecharBlocoE); }
void GerarBlocoG(ExecucaoSpedFiscal &run) { vazio(run.arquivo, &TSpedFiscal::AberturaBlocoG, &TSpedFiscal::FecharBlocoG); }
void GerarBlocoH(ExecucaoSpedFiscal &run) { vazio(run.arquivo, &TSpedFiscal::AberturaBlocoH, &TSpedFiscal::FecharBlocoH); }
void GerarBlocoK(ExecucaoSpedFiscal &run) { vazio(run.arquivo, &TSpedFiscal::AberturaBlocoK, &TSpedFiscal::FecharBlocoK); }
void GerarBloco1(ExecucaoSpedFiscal &run) { vazio(run.arquivo, &TSpedFiscal::AberturaBloco1, &TSpedFiscal::FecharBloco1); }
