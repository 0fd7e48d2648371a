#include "color_settings.h"

#include "core/encoding/ini_file.h"
#include "core/kernel/working_context.h"

#include <QDir>

const std::array<CorDoUsuario, 9> &CoresDoUsuario()
{
    static const std::array<CorDoUsuario, 9> cores = {{
        {"CORES", "TELA", &CorTela, "clSkyBlue"},
        {"CORES", "TEXTO", &CorTexto, "clBlack"},
        {"CORES", "EDICAO", &CorEdicao, "clWindow"},
        {"CORES", "FOCUS", &CorFoco, "clBlue"},
        {"CORES", "DBTEXTO", &CorDBTexto, "clBlue"},
        {"GERENCIADOR", "BOTAO", &CorBotaoGerenciador, "clWhite"},
        {"GERENCIADOR", "LABEL", &CorLabelGerenciador, "clWhite"},
        {"GRID", "LINK", &CorLink, "$00BBFFBB"},
        {"GRID", "LEITURA", &CorLeitura, "clWhite"},
    }};
    return cores;
}


void LerCoresUsuario()
{
    const QString arquivo = ArquivoCoresUsuario();
    if (arquivo.isEmpty()) { // nobody signed in: the defaults
        for (const CorDoUsuario &c : CoresDoUsuario())
            *c.global = QString::fromLatin1(c.padrao);
        return;
    }
    const IniFile ini(arquivo);
    for (const CorDoUsuario &c : CoresDoUsuario())
        *c.global = ini.ReadString(QString::fromLatin1(c.secao), QString::fromLatin1(c.chave), QString::fromLatin1(c.padrao));
}

bool GravarCoresUsuario()
{
    const QString arquivo = ArquivoCoresUsuario();
    if (arquivo.isEmpty())
        return true; // nobody signed in: the colours stay for this session only
    IniFile ini(arquivo);
    bool ok = true;
    for (const CorDoUsuario &c : CoresDoUsuario())
        ok = ini.WriteString(QString::fromLatin1(c.secao), QString::fromLatin1(c.chave), *c.global) && ok;
    return ok;
}
