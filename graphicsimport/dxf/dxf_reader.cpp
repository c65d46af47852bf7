/*
 * Walks through the sections of a drawing once and shares what it finds in a DxfPass. The header
 * gives the fill mode, the tables give layers and line types, and the blocks are only remembered
 * by position. The entities are then turned into records by EntityReader, which looks blocks up by
 * name, so a block has to stand before the entities that insert it. Each section function starts
 * behind the section's name and leaves its end marker at hand for the loop outside.
 */
#include "graphicsimport/dxf/dxf_reader.h"

#include "graphicsimport/dxf/dxf_strings.h"
#include "graphicsimport/dxf/entity_reader.h"

namespace varnholt::graphicsimport::dxf {
namespace {

// Reads the objects from the marker at hand up to the one named `last`. `read_object` is given an object's
// name and answers whether it has read on to the next marker; otherwise the object is passed over.
template <typename ReadObject>
void ReadObjectsUpTo(DxfPass& pass, std::string_view last, const ReadObject& read_object) {
    while (pass.groups.marker() != last) {
        if (!read_object(pass.groups.marker())) pass.groups.SkipFields();
        pass.NotePosition();
        pass.sink.Progress();
    }
}

void ReadHeaderSection(DxfPass& pass) {
    std::string_view variable;
    // Goes group by group, since a variable is a name followed by its value in a group of its own.
    // The name is kept until the next one comes.
    for (;;) {
        const Group& group = pass.groups.Next();
        if (group.code == kMarker && group.value.bytes == "ENDSEC") return;
        if (group.code == kVariableName) variable = group.value.bytes;
        if (group.code == kFlags && variable == "$FILLMODE") pass.fill_mode = group.value.AsInt() != 0;
    }
}

void ReadTablesSection(DxfPass& pass) {
    std::string_view table;
    pass.groups.SkipFields();
    ReadObjectsUpTo(pass, "ENDSEC", [&](std::string_view object) {
        if (object == "TABLE") {
            Fields head;
            pass.groups.ReadFields(head);
            // Entries count only within the table of their own name: a LAYER inside the LTYPE
            // table is passed over.
            table = head.Name(kName);
        } else if (object == "LAYER" && table == object) {
            pass.tables.ReadLayer(pass.groups);
        } else if (object == "LTYPE" && table == object) {
            pass.tables.ReadLineType(pass.groups);
        } else {
            return false;
        }
        return true;
    });
}

// Only notes where each block's entities are.
void ReadBlocksSection(DxfPass& pass) {
    pass.groups.SkipFields();
    ReadObjectsUpTo(pass, "ENDSEC", [&](std::string_view object) {
        if (object != "BLOCK") return false;
        Fields head;
        // This stops at the marker behind the head, which is the block's first entity, or ENDBLK
        // if it has none. The copy of the reader made below therefore starts there.
        pass.groups.ReadFields(head);
        if (!head.Has(kName)) return true;
        if (head.Has(kLayerName)) pass.tables.LayerNamed(head.Name(kLayerName));
        // Of two blocks with the same name, the later one holds.
        pass.blocks.insert_or_assign(head.Name(kName), DxfBlock{pass.groups, head.Point()});
        return true;
    });
}

void ReadEntitiesSection(DxfPass& pass) {
    pass.groups.SkipFields();
    EntityReader(pass).ReadEntities();
}

void ReadDxfSections(DxfPass& pass) {
    pass.groups.SkipFields();
    ReadObjectsUpTo(pass, "EOF", [&](std::string_view object) {
        if (object != "SECTION") return false;
        const std::string_view section = pass.groups.Next().value.bytes;
        if (section == "HEADER") ReadHeaderSection(pass);
        if (section == "TABLES") ReadTablesSection(pass);
        if (section == "BLOCKS") ReadBlocksSection(pass);
        if (section == "ENTITIES") ReadEntitiesSection(pass);
        // False even after a section that was read, so that the loop steps over its ENDSEC. The
        // objects of other sections are passed over one by one in the same way.
        return false;
    });
}

}  // namespace

bool CheckDxfFormat(const Source& source) {
    GroupReader groups(source);
    return groups.is_binary() || (groups.Next().code == kMarker && groups.marker() == "SECTION");
}

void ReadDxf(Source& source, DrawingSink& sink, DxfTables& tables, const ColourTable& colours,
             const DrawingInfo& info) {
    sink.Begin(info);
    try {
        DxfPass pass{source, sink, tables, colours};
        ReadDxfSections(pass);
        if (!pass.passed_over.empty()) pass.Warn(DXF_TYPES_PASSED_OVER, 0, pass.passed_over.Description());
    } catch (const ImportStopped& stopped) {
        // Hosts know this filter to answer so when they refuse an object.
        throw ImportStopped(stopped.result == IMPR_REFUSED ? ImportResult{KTI_BAD_FORMAT} : stopped.result);
    }
    // Reached only when the whole drawing was read; a stop leaves by the exception before it.
    sink.End();
}

}  // namespace varnholt::graphicsimport::dxf
