#include "register_listing.h"

ListagemCadastro::ListagemCadastro()
{
    ColunaRelatorio codigo;
    codigo.indice = 0;
    codigo.coluna = 1;
    ColunaRelatorio nome;
    nome.indice = 1;
    nome.coluna = 11;
    ColunasDetalhe = {codigo, nome};
}

void ListagemCadastro::configurar(TextReport &r)
{
    r.TamanhoQteLinhas = 66;
    r.TamanhoQteColunas = 96;
    r.TamanhoQteLPP = TipoLPP::Seis;
    r.FonteTamanhoPadrao = TipoFonteTamanho::S12cpp;
    r.Orientacao = TipoOrientacao::Retrato;
    r.Impressora = TipoImpressora::Epson;
    r.PortaComunicacao = QStringLiteral("LPT1");
    r.Acentuacao = TipoAcentuacao::Transliterate;
    if (!TituloImpressao.isEmpty())
        r.TitulodoRelatorio = TituloImpressao;
}

CabecalhoPadrao ListagemCadastro::cabecalho() const
{
    CabecalhoPadrao c = StandardReport::cabecalho();
    c.formaEmpresa = FormaEmpresa::Negrito;
    if (EstiloAntigo) {
        c.larguraRegua = 95;
        c.hora = false;
    } else {
        c.rotuloPagina = QStringLiteral("FOLHA..:");
        c.digitosPagina = 0;
    }
    return c;
}

void ListagemCadastro::linhasFinais()
{
    RELATORIO.Imp(Linha, 1, QString(Rodape > 0 ? Rodape : EstiloAntigo ? 95 : 96, u'-'));
    RELATORIO.Imp(Linha + 1, 1, textoContagem(Registros));
    Linha += 2;
}

QString ListagemCadastro::textoContagem(int registros) const
{
    return QStringLiteral("TOTAL DE REGISTROS : ") + QString::number(registros);
}
